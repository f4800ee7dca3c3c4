// Merging changed parts. Never more than a few dozen are held: past that, a change joins the
// part it wastes the least area with, so a frame of hundreds of moving sprites costs a pass
// over a short list per change, not a comparison of every change with every other.
#include "stage/render/damage.h"

#include <limits>

namespace stage {

namespace {

// Beyond this share of the frame, one whole pass is cheaper than several that overlap.
constexpr double kWholeShare = 0.6;
// Parts held at once. settle() compares them in pairs, so its cost is fixed by this, not by
// how many changes a frame brings.
constexpr std::size_t kHeld = 48;

// The area drawn in vain if `a` and `b` were drawn as their union.
long long waste(const PixelRect& a, const PixelRect& b) { return a.unitedWith(b).area() - a.area() - b.area(); }

}  // namespace

void Damage::add(const PixelRect& rect) {
  const PixelRect r = rect.clippedTo(frame_);
  if (r.empty()) return;
  for (const PixelRect& have : rects_)
    if (have.contains(r)) return;
  if (rects_.size() < kHeld) {
    rects_.push_back(r);
    return;
  }
  std::size_t best = 0;
  long long least = std::numeric_limits<long long>::max();
  for (std::size_t i = 0; i < rects_.size(); ++i)
    if (const long long w = waste(rects_[i], r); w < least) least = w, best = i;
  rects_[best] = rects_[best].unitedWith(r);
}

std::size_t Damage::absorbOverlaps(std::size_t i) {
  for (std::size_t j = 0; j < rects_.size();) {
    if (j != i && rects_[i].intersects(rects_[j])) {
      rects_[i] = rects_[i].unitedWith(rects_[j]);
      rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
      if (j < i) --i;
      j = 0;  // grown, it may now reach a part it missed
    } else {
      ++j;
    }
  }
  return i;
}

void Damage::settle(int maxRects) {
  // Overlapping parts would be drawn twice: make them one.
  for (std::size_t i = 0; i < rects_.size(); ++i) i = absorbOverlaps(i);
  // Too many: join the pair whose union adds the least area (and what that union reaches).
  while (rects_.size() > static_cast<std::size_t>(maxRects > 0 ? maxRects : 1)) {
    std::size_t bi = 0, bj = 1;
    long long least = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < rects_.size(); ++i)
      for (std::size_t j = i + 1; j < rects_.size(); ++j)
        if (const long long w = waste(rects_[i], rects_[j]); w < least) least = w, bi = i, bj = j;
    rects_[bi] = rects_[bi].unitedWith(rects_[bj]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bj));
    absorbOverlaps(bi);
  }
}

void Damage::preferWhole() {
  long long covered = 0;
  for (const PixelRect& r : rects_) covered += r.area();
  if (static_cast<double>(covered) > kWholeShare * static_cast<double>(frame_.area())) rects_ = {frame_};
}

}  // namespace stage
