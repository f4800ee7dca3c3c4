// Label: SDL_ttf renders the text white; the node's colour tints it when drawn.
#include "stage/node/label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "stage/render/surface_texture.h"
#include "stage/render/textured_quad.h"

namespace stage {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// One open font per pixel size, kept for the life of the process.
class FontShelf {
 public:
  ~FontShelf() {
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (initialised_) TTF_Quit();
  }
  TTF_Font* ofSize(int pixels) {
    if (auto it = fonts_.find(pixels); it != fonts_.end()) return it->second;
    if (!initialised_) {
      if (TTF_Init() != 0) return nullptr;
      initialised_ = true;
    }
    TTF_Font* font = TTF_OpenFont(kFontPath, pixels);
    if (font) fonts_.emplace(pixels, font);
    return font;
  }

 private:
  std::map<int, TTF_Font*> fonts_;
  bool initialised_ = false;
};

TTF_Font* fontOfSize(int pixels) {
  static FontShelf shelf;
  return shelf.ofSize(pixels);
}

}  // namespace

std::unique_ptr<Label> Label::create(const std::string& text, float fontSize, Color color) {
  auto label = std::make_unique<Label>(fontSize);
  label->setColor(color);
  label->setText(text);
  return label;
}

Label::Label(float fontSize) : fontSize_(fontSize) { setAnchorPoint({0.5f, 0.5f}); }

void Label::setText(const std::string& text) {
  if (text == text_ && (texture_ || text.empty())) return;
  text_ = text;
  render();
}

void Label::render() {
  texture_.reset();
  if (text_.empty()) {
    setContentSize({0, 0});
    return;
  }
  TTF_Font* font = fontOfSize(std::max(1, static_cast<int>(std::lround(fontSize_))));
  if (!font) {
    setContentSize({0, 0});
    return;
  }
  texture_ = SurfaceTexture::fromSurface(TTF_RenderUTF8_Blended(font, text_.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!texture_) {
    setContentSize({0, 0});
    return;
  }
  setContentSize({static_cast<float>(texture_->width()), static_cast<float>(texture_->height())});
}

void Label::draw(DrawContext& ctx, const Affine& toWorld, std::uint8_t opacity) {
  if (!texture_ || opacity == 0) return;
  drawTexturedQuad(ctx, toWorld, *texture_, {{0, 0}, contentSize()}, {}, color(), opacity, Blend::Alpha);
}

}  // namespace stage
