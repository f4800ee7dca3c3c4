// A line of text in the game's font, rendered to a picture at the frame's density and redone
// when the text or that density changes. Its size is known at once; the picture is made when
// it is first needed (drawn, or asked for), so a scene's hidden dialogs cost nothing until
// they show.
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
  const std::shared_ptr<Texture>& texture() const;

  void draw(DrawContext& ctx, const Affine& toWorld, std::uint8_t opacity) override;

 private:
  int basePixels() const;
  int wantedPixels() const;
  // The content size for the text, and the font pixel size its picture is to be made at.
  void measure();
  void render(int fontPixels) const;

  std::string text_;
  float fontSize_;
  float pixelsPerPoint_ = 0;
  bool measured_ = false;  // the text's size is known (false while the font was missing)
  int pendingPixels_ = 0;  // the size measure() asked for, until the picture is made
  // The picture, made when first needed, and the font pixel size it was made at.
  mutable std::shared_ptr<Texture> texture_;
  mutable int renderedPixels_ = 0;
};

}  // namespace stage
