// A line of text in the game's font, rendered to a picture and redone when the text changes.
#pragma once

#include <memory>
#include <string>

#include "stage/node/node.h"
#include "stage/render/renderer.h"

namespace stage {

class Label : public Node {
 public:
  // fontSize in design points; the colour is the node's colour, so tints and fades apply.
  static std::unique_ptr<Label> create(const std::string& text, float fontSize, Color color = Color::white());
  explicit Label(float fontSize);

  void setText(const std::string& text);
  const std::string& text() const { return text_; }
  float fontSize() const { return fontSize_; }

  void draw(DrawContext& ctx, const Affine& toWorld, std::uint8_t opacity) override;

 private:
  void render();

  std::string text_;
  float fontSize_;
  std::shared_ptr<Texture> texture_;
};

}  // namespace stage
