// Keeping turned pictures' pixels while they are drawn, and letting them go after.
#include "stage/render/turned_copies.h"

#include <SDL.h>

#include <cstring>

#include "stage/render/mapped_quad.h"

namespace stage {

static_assert(sizeof(Vertex) * 4 == sizeof(std::array<std::uint32_t, 20>), "a quad's corners are 20 words");

TurnedCopies::Key TurnedCopies::keyOf(std::uint64_t pictureId, const Vertex quad[4], const PixelRect& area) {
  Key key{pictureId, {}, {area.x0, area.y0, area.x1, area.y1}};
  std::memcpy(key.corners.data(), quad, sizeof key.corners);
  return key;
}

const SDL_Surface* TurnedCopies::find(std::uint64_t pictureId, const SDL_Surface& picture, const Vertex quad[4],
                                      const PixelRect& area, const InkRows* ink) {
  const auto it = entries_.find(keyOf(pictureId, quad, area));
  if (it == entries_.end() || it->second.firstShown == frame_) return nullptr;
  Entry& e = it->second;
  e.lastShown = frame_;
  if (!e.pixels) e.pixels = turnedPixels(picture, quad, area, ink);
  return e.pixels;
}

void TurnedCopies::shown(std::uint64_t pictureId, const Vertex quad[4], const PixelRect& area) {
  const auto [it, fresh] = entries_.try_emplace(keyOf(pictureId, quad, area));
  if (fresh) it->second.firstShown = frame_;
  it->second.lastShown = frame_;
}

void TurnedCopies::endFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.lastShown == frame_) {
      ++it;
      continue;
    }
    SDL_FreeSurface(it->second.pixels);
    it = entries_.erase(it);
  }
  ++frame_;
}

void TurnedCopies::clear() {
  for (auto& item : entries_) SDL_FreeSurface(item.second.pixels);
  entries_.clear();
}

long long TurnedCopies::keptBytes() const {
  long long bytes = 0;
  for (const auto& item : entries_)
    if (item.second.pixels) bytes += static_cast<long long>(item.second.pixels->pitch) * item.second.pixels->h;
  return bytes;
}

}  // namespace stage
