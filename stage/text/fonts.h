// The game's font, opened once per pixel size. Which font file it is comes from the engine's
// setup; the engine closes every size again when it stops.
#pragma once

#include <SDL_ttf.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace stage {

class Fonts {
 public:
  Fonts() = default;
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Closes what is open; the next size asked for opens from `path`. Empty: no font, and
  // text draws nothing.
  void setPath(std::string path);
  const std::string& path() const { return path_; }
  // Null when there is no font or it cannot be opened.
  TTF_Font* ofSize(int pixels);
  void closeAll();

 private:
  std::string path_;
  // The whole file, read once: every size is opened from it, and a glyph's first drawing
  // reads memory instead of seeking in the file (a panel of labels made hundreds of seeks).
  std::unique_ptr<void, void (*)(void*)> file_{nullptr, SDL_free};
  std::size_t fileSize_ = 0;
  std::map<int, TTF_Font*> open_;
  bool initialised_ = false;
};

// The engine's fonts.
Fonts& fonts();

}  // namespace stage
