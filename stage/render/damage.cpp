// Merging changed parts: overlapping ones first, then the pair that wastes the least.
#include "stage/render/damage.h"

#include <limits>

namespace stage {

namespace {

// Beyond this share of the frame, one whole pass is cheaper than several that overlap.
constexpr double kWholeShare = 0.6;

}  // namespace

void Damage::add(const PixelRect& rect) {
  const PixelRect r = rect.clippedTo(frame_);
  if (r.empty()) return;
  for (const PixelRect& have : rects_)
    if (have.contains(r)) return;
  rects_.push_back(r);
}

void Damage::settle(int maxRects) {
  // Overlapping parts would be drawn twice: make them one.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects_.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < rects_.size() && !merged; ++j)
        if (rects_[i].intersects(rects_[j])) {
          rects_[i] = rects_[i].unitedWith(rects_[j]);
          rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
  }
  // Too many: join the pair whose union adds the least area.
  while (rects_.size() > static_cast<std::size_t>(maxRects > 0 ? maxRects : 1)) {
    std::size_t bi = 0, bj = 1;
    long long best = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < rects_.size(); ++i)
      for (std::size_t j = i + 1; j < rects_.size(); ++j) {
        const long long waste = rects_[i].unitedWith(rects_[j]).area() - rects_[i].area() - rects_[j].area();
        if (waste < best) best = waste, bi = i, bj = j;
      }
    rects_[bi] = rects_[bi].unitedWith(rects_[bj]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bj));
  }
}

void Damage::preferWhole() {
  long long covered = 0;
  for (const PixelRect& r : rects_) covered += r.area();
  if (static_cast<double>(covered) > kWholeShare * static_cast<double>(frame_.area())) rects_ = {frame_};
}

}  // namespace stage
