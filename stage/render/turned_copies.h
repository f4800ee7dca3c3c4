// Turned and slanted pictures kept as their own pixels from frame to frame: one that does not
// move (a tilted sign, a resting arm) is sampled by the rasteriser once, then copied like any
// other picture, as scaled copies are. One that moves is sampled again each frame it moves.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <tuple>

#include "stage/render/pixel_rect.h"
#include "stage/render/renderer.h"

struct SDL_Surface;

namespace stage {

class InkRows;

class TurnedCopies {
 public:
  // Copies kept take at most `budget` bytes of pixels: past it, the least recently drawn go,
  // and a quad that finds no room is drawn straight (the same pixels, sampled each frame).
  explicit TurnedCopies(long long budget = kDefaultBudget) : budget_(budget) {}
  ~TurnedCopies() { clear(); }
  TurnedCopies(const TurnedCopies&) = delete;
  TurnedCopies& operator=(const TurnedCopies&) = delete;

  // The quad's pixels over `area` (see turnedPixels), kept from an earlier frame or made
  // now; null for a quad the last frame did not have (one that moves is drawn straight,
  // never kept) or when they cannot be made.
  const SDL_Surface* find(std::uint64_t pictureId, const SDL_Surface& picture, const Vertex quad[4],
                          const PixelRect& area, const InkRows* ink = nullptr);
  // The quad is in this frame, drawn again or not: its copy, if made, stays. Told before find().
  void shown(std::uint64_t pictureId, const Vertex quad[4], const PixelRect& area);
  // Copies of quads not in the frame just ended go: a quad that moved leaves its old one.
  void endFrame();
  void clear();
  // Bytes of pixels kept, for a test or a bench.
  long long keptBytes() const { return bytes_; }

  // Two full-HD frames of pixels: a few large tilted pictures, or dozens of small ones.
  static constexpr long long kDefaultBudget = 2LL * 1920 * 1080 * 4;

 private:
  struct Key {
    std::uint64_t picture = 0;
    std::array<std::uint32_t, 20> corners{};  // the quad's corners, bit for bit
    std::array<int, 4> area{};                // x0, y0, x1, y1
    bool operator<(const Key& o) const {
      return std::tie(picture, corners, area) < std::tie(o.picture, o.corners, o.area);
    }
  };
  static Key keyOf(std::uint64_t pictureId, const Vertex quad[4], const PixelRect& area);
  struct Entry {
    SDL_Surface* pixels = nullptr;
    long long bytes = 0;  // of the pixels
    long long firstShown = 0, lastShown = 0, lastDrawn = 0;
  };
  // Room for `bytes` more made by letting go of copies not drawn in this frame, least
  // recently drawn first; false when there is not enough of it.
  bool makeRoom(long long bytes);
  void drop(Entry& e);

  std::map<Key, Entry> entries_;
  long long frame_ = 0;
  long long budget_, bytes_ = 0;
};

}  // namespace stage
