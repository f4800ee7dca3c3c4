// Sprite: picture, texture rectangle, flips and the quad it draws.
#include "stage/node/sprite.h"

#include <utility>

#include "stage/render/textured_quad.h"
#include "stage/resource/texture_cache.h"

namespace stage {

// Loads a picture, shows the whole of it or a rectangle, and draws it as one textured quad. Both
// kinds of factory end in setTexture, which resets the texture rectangle to the whole picture, and
// setTextureRect makes the content size follow. draw turns that rectangle into texture coordinates
// and stretches it over the content size.
std::unique_ptr<Sprite> Sprite::create(const std::string& picture) {
  auto sprite = std::make_unique<Sprite>();
  if (!sprite->setPicture(picture)) return nullptr;
  return sprite;
}

// The rectangle goes in after the picture, because setting a texture would overwrite it.
std::unique_ptr<Sprite> Sprite::create(const std::string& picture, const Rect& textureRect) {
  auto sprite = create(picture);
  if (sprite) sprite->setTextureRect(textureRect);
  return sprite;
}

std::unique_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture, const std::string& name) {
  if (!texture) return nullptr;
  auto sprite = std::make_unique<Sprite>();
  sprite->setTexture(std::move(texture), name);
  return sprite;
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

bool Sprite::setPicture(const std::string& picture) {
  std::shared_ptr<Texture> texture = textures().load(picture);
  if (!texture) return false;
  setTexture(std::move(texture), picture);
  return true;
}

void Sprite::setComingPicture(const std::string& picture) {
  coming_ = picture.empty() ? nullptr : textures().load(picture, Turn::Next);
}

void Sprite::setTexture(std::shared_ptr<Texture> texture, const std::string& name) {
  texture_ = std::move(texture);
  picture_ = name;
  const float w = texture_ ? static_cast<float>(texture_->width()) : 0;
  const float h = texture_ ? static_cast<float>(texture_->height()) : 0;
  setTextureRect({{0, 0}, {w, h}});
}

void Sprite::setTextureRect(const Rect& rect) {
  textureRect_ = rect;
  setContentSize(rect.size);
}

void Sprite::draw(DrawContext& ctx, const Affine& toWorld, std::uint8_t opacity) {
  if (!texture_ || opacity == 0) return;
  const float tw = static_cast<float>(texture_->width());
  const float th = static_cast<float>(texture_->height());
  if (tw <= 0 || th <= 0) return;
  // Pixels become fractions of the texture: a rectangle from x 32, 64 wide, on a texture 128 wide
  // gives u0 0.25 and u1 0.75.
  QuadSource src{textureRect_.minX() / tw, textureRect_.minY() / th, textureRect_.maxX() / tw,
                 textureRect_.maxY() / th};
  // Swapping the ends mirrors the picture inside the same quad, so its place and size stay as they
  // are.
  if (flippedX_) std::swap(src.u0, src.u1);
  if (flippedY_) std::swap(src.v0, src.v1);
  const Size size = contentSize();
  drawTexturedQuad(ctx, toWorld, *texture_, {{0, 0}, size}, src, color(), opacity, blend_);
  // Only a picture of the same size lands where this one is.
  if (coming_ && coming_ != texture_ && coming_->width() == texture_->width() &&
      coming_->height() == texture_->height())
    prepareTexturedQuad(ctx, toWorld, *coming_, {{0, 0}, size}, src);
}

}  // namespace stage
