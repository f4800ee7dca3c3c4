// Opening the game's font with SDL_ttf, one handle per pixel size.
#include "stage/text/fonts.h"

#include <SDL_ttf.h>

#include <utility>

#include "stage/engine/engine_context.h"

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
  if (!file_) file_.reset(SDL_LoadFile(path_.c_str(), &fileSize_));
  if (!file_) return nullptr;
  TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(file_.get(), static_cast<int>(fileSize_)), 1, pixels);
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
  file_.reset();
  fileSize_ = 0;
  if (initialised_) TTF_Quit();
  initialised_ = false;
}

Fonts& fonts() { return *engineContext().fonts; }

}  // namespace stage
