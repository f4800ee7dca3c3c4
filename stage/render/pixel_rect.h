// A rectangle of whole frame pixels, [x0, x1) x [y0, y1): what a draw touches, what changed.
#pragma once

#include <algorithm>

namespace stage {

// Holds half-open pixel bounds and combines them; edges that meet or cross make a rectangle empty,
// and the set operations treat it as covering nothing, wherever it lies.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool empty() const { return x1 <= x0 || y1 <= y0; }
  // The empty test comes first, or two negative sides would multiply to a positive area.
  long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  bool intersects(const PixelRect& o) const {
    return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  bool contains(const PixelRect& o) const {
    return o.empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1);
  }
  PixelRect unitedWith(const PixelRect& o) const {
    // An empty side is dropped so its coordinates cannot stretch the bounding box: the default
    // united with {5, 5, 9, 9} stays {5, 5, 9, 9}.
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  PixelRect clippedTo(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    // Disjoint spans cross, as 0..4 with 6..9 gives 6..4; returning zeros makes every empty result
    // equal under ==, which compares raw edges.
    return r.empty() ? PixelRect{} : r;
  }
  bool operator==(const PixelRect&) const = default;
};

}  // namespace stage
