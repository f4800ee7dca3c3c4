// Opening the game's font with SDL_ttf, one handle per pixel size.
#include "stage/text/fonts.h"

#include "stage/engine/engine_context.h"

#include <SDL_ttf.h>

#include <utility>

namespace stage {

Fonts::~Fonts() { closeAll(); }

void Fonts::setPath(std::string path) {
  closeAll();
  path_ = std::move(path);
}

TTF_Font* Fonts::ofSize(int pixels) {
  if (auto it = open_.find(pixels); it != open_.end()) return it->second;
  if (path_.empty()) return nullptr;
  if (!initialised_) {
    if (TTF_Init() != 0) return nullptr;
    initialised_ = true;
  }
  TTF_Font* font = TTF_OpenFont(path_.c_str(), pixels);
  // Light hinting snaps glyphs only vertically, so their advances grow in step with the
  // size: text rasterised at 2x has the shape of its 1x layout (full hinting drifts by up
  // to a few points over a line).
  if (font) {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    open_.emplace(pixels, font);
  }
  return font;
}

void Fonts::closeAll() {
  for (auto& [size, font] : open_) TTF_CloseFont(font);
  open_.clear();
  if (initialised_) TTF_Quit();
  initialised_ = false;
}

Fonts& fonts() { return *engineContext().fonts; }

}  // namespace stage
