// Label: SDL_ttf renders the text white; the node's colour tints it when drawn.
#include "stage/node/label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "stage/render/surface_texture.h"
#include "stage/render/textured_quad.h"
#include "stage/resource/texture_cache.h"
#include "stage/text/fonts.h"

namespace stage {

std::unique_ptr<Label> Label::create(const std::string& text, float fontSize, Color color) {
  auto label = std::make_unique<Label>(fontSize);
  label->setColor(color);
  label->setText(text);
  return label;
}

Label::Label(float fontSize) : fontSize_(fontSize) { setAnchorPoint({0.5f, 0.5f}); }

void Label::setText(const std::string& text) {
  if (text == text_ && (measured_ || text.empty())) return;
  text_ = text;
  measure();
}

void Label::setPixelsPerPoint(float pixelsPerPoint) { pixelsPerPoint_ = std::max(0.0f, pixelsPerPoint); }

// The font's pixel size at one pixel a point: what the content size is measured with.
int Label::basePixels() const { return std::max(1, static_cast<int>(std::lround(fontSize_))); }

int Label::wantedPixels() const {
  const float perPoint = pixelsPerPoint_ > 0 ? pixelsPerPoint_ : static_cast<float>(textures().density());
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(basePixels()) * perPoint)));
}

void Label::measure() {
  texture_.reset();
  renderedPixels_ = 0;
  pendingPixels_ = wantedPixels();
  TTF_Font* base = text_.empty() ? nullptr : fonts().ofSize(basePixels());
  int w = 0, h = 0;
  // Measured at one pixel a point, so a denser rendering lays out exactly as the 1x one.
  measured_ = base && fonts().ofSize(pendingPixels_) && TTF_SizeUTF8(base, text_.c_str(), &w, &h) == 0;
  setContentSize(measured_ ? Size{static_cast<float>(w), static_cast<float>(h)} : Size{0, 0});
}

void Label::render(int fontPixels) const {
  texture_.reset();
  renderedPixels_ = fontPixels;
  TTF_Font* font = measured_ ? fonts().ofSize(fontPixels) : nullptr;
  if (!font) return;
  // The texture's density only gives its size in points; the label draws it over its content size.
  const int density = std::max(1, (fontPixels + basePixels() / 2) / basePixels());
  texture_ =
      SurfaceTexture::fromSurface(TTF_RenderUTF8_Blended(font, text_.c_str(), SDL_Color{255, 255, 255, 255}), density);
}

const std::shared_ptr<Texture>& Label::texture() const {
  if (!renderedPixels_ && measured_) render(pendingPixels_);
  return texture_;
}

void Label::draw(DrawContext& ctx, const Affine& toWorld, std::uint8_t opacity) {
  if (text_.empty() || opacity == 0) return;
  if (renderedPixels_ != wantedPixels()) render(wantedPixels());
  if (!texture_) return;
  drawTexturedQuad(ctx, toWorld, *texture_, {{0, 0}, contentSize()}, {}, color(), opacity, Blend::Alpha);
}

}  // namespace stage
