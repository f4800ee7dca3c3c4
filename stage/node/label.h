// A line of text in the game's font, rendered to a picture at the frame's density and redone
// when the text or that density changes.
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

  // Pixels a point the text is rasterised at. By default (0) it follows the texture cache's
  // density, as the pictures do; text drawn at some other scale (the host's overlays, in
  // frame pixels) says its own. The content size in points never depends on it.
  void setPixelsPerPoint(float pixelsPerPoint);
  // The text as last rendered: at the density of the last draw or text change (a draw
  // renders it again when the density has changed since). Null for no text.
  const std::shared_ptr<Texture>& texture() const { return texture_; }

  void draw(DrawContext& ctx, const Affine& toWorld, std::uint8_t opacity) override;

 private:
  int basePixels() const;
  int wantedPixels() const;
  void render();

  std::string text_;
  float fontSize_;
  float pixelsPerPoint_ = 0;
  int renderedPixels_ = 0;  // the font pixel size texture_ was rendered at
  std::shared_ptr<Texture> texture_;
};

}  // namespace stage
