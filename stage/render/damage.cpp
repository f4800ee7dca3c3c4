// Merging changed parts. Never more than two dozen are held: past that, a change joins the
// part it wastes the least area with, so a frame of hundreds of moving sprites costs a pass
// over a short list per change, not a comparison of every change with every other.
#include "stage/render/damage.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace stage {

namespace {

// Beyond this share of the frame, one whole pass is cheaper than several that overlap.
constexpr double kWholeShare = 0.6;
// Parts held at once. settle() compares them in pairs, so its cost is fixed by this, not by
// how many changes a frame brings; with twice as many, settling a frame of a hundred moving
// sprites cost more than the pixels it saved.
constexpr std::size_t kHeld = 24;

// The grid that tells whether changes touch most of the frame: fine enough that a sprite's
// part is not taken for much more, coarse enough to be counted in no time.
constexpr int kCell = 16;

// The area drawn in vain if `a` and `b` were drawn as their union.
long long waste(const PixelRect& a, const PixelRect& b) { return a.unitedWith(b).area() - a.area() - b.area(); }

}  // namespace

void Damage::add(const PixelRect& rect) {
  const PixelRect r = rect.clippedTo(frame_);
  if (r.empty()) return;
  if (rects_.size() < kHeld) {
    for (const PixelRect& have : rects_)
      if (have.contains(r)) return;
    rects_.push_back(r);
    return;
  }
  // The part it wastes least with: the one that grows least (one that holds it already does
  // not grow). Held parts are never empty, so the sizes need no checks: this loop runs for
  // every change of a busy frame.
  std::size_t best = 0;
  long long least = std::numeric_limits<long long>::max();
  for (std::size_t i = 0; i < rects_.size(); ++i) {
    const PixelRect& h = rects_[i];
    const long long united = static_cast<long long>(std::max(h.x1, r.x1) - std::min(h.x0, r.x0)) *
                             (std::max(h.y1, r.y1) - std::min(h.y0, r.y0));
    const long long growth = united - static_cast<long long>(h.x1 - h.x0) * (h.y1 - h.y0);
    if (growth < least) least = growth, best = i;
  }
  rects_[best] = rects_[best].unitedWith(r);
}

bool Damage::touchMostOf(const std::vector<PixelRect>& parts) const {
  const int columns = (frame_.x1 - frame_.x0 + kCell - 1) / kCell, rows = (frame_.y1 - frame_.y0 + kCell - 1) / kCell;
  if (columns <= 0 || rows <= 0) return false;
  std::vector<unsigned char> touched(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
  long long count = 0;
  for (const PixelRect& part : parts) {
    const PixelRect r = part.clippedTo(frame_);
    if (r.empty()) continue;
    for (int y = (r.y0 - frame_.y0) / kCell; y <= (r.y1 - 1 - frame_.y0) / kCell; ++y)
      for (int x = (r.x0 - frame_.x0) / kCell; x <= (r.x1 - 1 - frame_.x0) / kCell; ++x) {
        unsigned char& cell =
            touched[(static_cast<std::size_t>(y) * static_cast<std::size_t>(columns)) + static_cast<std::size_t>(x)];
        count += cell == 0;
        cell = 1;
      }
  }
  return static_cast<double>(count) > kWholeShare * static_cast<double>(touched.size());
}

void Damage::addEach(const std::vector<PixelRect>& parts) {
  if (touchMostOf(parts)) {
    rects_ = {frame_};
    return;
  }
  for (const PixelRect& part : parts) add(part);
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
  const std::size_t most = static_cast<std::size_t>(maxRects > 0 ? maxRects : 1);
  if (rects_.size() <= most) return;
  // Too many: join the pair whose union adds the least area (and what that union reaches).
  // What each pair would waste is worked out once, then again only for the part that grew.
  const std::size_t n = rects_.size();
  std::vector<bool> gone(n, false);
  std::vector<long long> cost(n * n, 0);
  const auto price = [&](std::size_t i) {
    for (std::size_t j = 0; j < n; ++j)
      if (j != i && !gone[j]) cost[i * n + j] = cost[j * n + i] = waste(rects_[i], rects_[j]);
  };
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) cost[i * n + j] = cost[j * n + i] = waste(rects_[i], rects_[j]);
  for (std::size_t left = n; left > most;) {
    std::size_t bi = 0, bj = 0;
    long long least = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < n; ++i)
      if (!gone[i])
        for (std::size_t j = i + 1; j < n; ++j)
          if (!gone[j] && cost[i * n + j] < least) least = cost[i * n + j], bi = i, bj = j;
    rects_[bi] = rects_[bi].unitedWith(rects_[bj]);
    gone[bj] = true;
    --left;
    // Grown, it may now reach parts it missed.
    for (bool grew = true; grew;) {
      grew = false;
      for (std::size_t j = 0; j < n; ++j)
        if (j != bi && !gone[j] && rects_[bi].intersects(rects_[j])) {
          rects_[bi] = rects_[bi].unitedWith(rects_[j]);
          gone[j] = true;
          --left;
          grew = true;
        }
    }
    price(bi);
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (!gone[i]) rects_[kept++] = rects_[i];
  rects_.resize(kept);
}

void Damage::preferWhole() {
  long long covered = 0;
  for (const PixelRect& r : rects_) covered += r.area();
  if (static_cast<double>(covered) > kWholeShare * static_cast<double>(frame_.area())) rects_ = {frame_};
}

}  // namespace stage
