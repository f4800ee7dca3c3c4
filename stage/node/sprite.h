// A picture on screen: the whole picture or a rectangle of it, flipped, tinted, faded.
#pragma once

#include <memory>
#include <string>

#include "stage/node/node.h"
#include "stage/render/renderer.h"

namespace stage {

class Sprite : public Node {
 public:
  // Null when the picture cannot be loaded.
  static std::unique_ptr<Sprite> create(const std::string& picture);
  // textureRect in picture pixels, origin at the picture's top-left corner.
  static std::unique_ptr<Sprite> create(const std::string& picture, const Rect& textureRect);
  static std::unique_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture, const std::string& name);
  Sprite();

  // The content size follows the new picture. False (and nothing changes) when it cannot
  // be loaded.
  bool setPicture(const std::string& picture);
  void setTexture(std::shared_ptr<Texture> texture, const std::string& name);
  const std::string& picture() const { return picture_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // The picture that will replace this one soon (a frame animation's next frame): loaded now
  // and readied at the size it will be drawn while this one shows. Empty: none.
  void setComingPicture(const std::string& picture);

  // Picture pixels, top-left origin; the content size becomes its size.
  void setTextureRect(const Rect& rect);
  const Rect& textureRect() const { return textureRect_; }
  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  void setFlippedY(bool flipped) { flippedY_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  bool isFlippedY() const { return flippedY_; }
  void setBlend(Blend blend) { blend_ = blend; }
  Blend blend() const { return blend_; }

  void draw(DrawContext& ctx, const Affine& toWorld, std::uint8_t opacity) override;

 private:
  std::shared_ptr<Texture> texture_;
  std::string picture_;
  std::shared_ptr<Texture> coming_;
  Rect textureRect_;
  bool flippedX_ = false;
  bool flippedY_ = false;
  Blend blend_ = Blend::Alpha;
};

}  // namespace stage
