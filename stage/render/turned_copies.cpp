// Keeping turned pictures' pixels while they are drawn, and letting them go after.
#include "stage/render/turned_copies.h"

#include <SDL.h>

#include <cstring>

#include "stage/render/mapped_quad.h"

namespace stage {

// Keeps the sampled pixels of quads that stay the same from frame to frame, within a byte budget.
// Each frame, shown() records a quad, find() then returns or makes its copy, and endFrame() drops
// entries not shown and advances the frame number all of them compare against.
static_assert(sizeof(Vertex) * 4 == sizeof(std::array<std::uint32_t, 20>), "a quad's corners are 20 words");

TurnedCopies::Key TurnedCopies::keyOf(std::uint64_t pictureId, const Vertex quad[4], const PixelRect& area) {
  Key key{pictureId, {}, {area.x0, area.y0, area.x1, area.y1}};
  // Compared as bits, so the smallest change in a corner, colour or texture coordinate makes
  // another key.
  std::memcpy(key.corners.data(), quad, sizeof key.corners);
  return key;
}

const SDL_Surface* TurnedCopies::find(std::uint64_t pictureId, const SDL_Surface& picture, const Vertex quad[4],
                                      const PixelRect& area, const InkRows* ink) {
  const auto it = entries_.find(keyOf(pictureId, quad, area));
  // A quad first shown in frame 7 gets null then, is sampled in frame 8 and reused from frame 9.
  if (it == entries_.end() || it->second.firstShown == frame_) return nullptr;
  Entry& e = it->second;
  e.lastShown = e.lastDrawn = frame_;
  if (e.pixels) return e.pixels;
  // Four bytes a pixel over the area: room is made before the pixels are.
  const long long bytes = 4LL * area.area();
  if (!makeRoom(bytes)) return nullptr;
  e.pixels = turnedPixels(picture, quad, area, ink);
  if (e.pixels) e.bytes = bytes, bytes_ += bytes;
  return e.pixels;
}

bool TurnedCopies::makeRoom(long long bytes) {
  // With a budget of 100 and 80 kept, a request for 30 drops copies until at most 70 remain.
  while (bytes_ + bytes > budget_) {
    Entry* oldest = nullptr;
    for (auto& item : entries_) {
      Entry& e = item.second;
      if (e.pixels && e.lastDrawn < frame_ && (!oldest || e.lastDrawn < oldest->lastDrawn)) oldest = &e;
    }
    // What this frame drew stays: letting it go would only make it again next frame.
    if (!oldest) return false;
    // Only the pixels go; the entry keeps its firstShown, so a later find() can remake them at
    // once.
    drop(*oldest);
  }
  return true;
}

void TurnedCopies::drop(Entry& e) {
  if (!e.pixels) return;
  bytes_ -= e.bytes;
  SDL_FreeSurface(e.pixels);
  e.pixels = nullptr;
  e.bytes = 0;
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
    drop(it->second);
    it = entries_.erase(it);
  }
  // Advanced last, since the loop compares lastShown with the frame just ended.
  ++frame_;
}

void TurnedCopies::clear() {
  for (auto& item : entries_) drop(item.second);
  entries_.clear();
}

}  // namespace stage
