// The parts of the frame to draw again: a few rectangles, merged from many small changes.
#pragma once

#include <cstddef>
#include <vector>

#include "stage/render/pixel_rect.h"

namespace stage {

class Damage {
 public:
  explicit Damage(const PixelRect& frame) : frame_(frame) {}

  // A part that changed; clipped to the frame, nothing when it lies outside. Once many are
  // held, it joins the one it wastes the least area with.
  void add(const PixelRect& rect);
  // A frame's changed parts all at once: when they touch most of the frame (counted on a
  // coarse grid), the whole frame straight away, without merging them one by one.
  void addEach(const std::vector<PixelRect>& parts);
  // The whole frame is drawn again.
  void addAll() { add(frame_); }
  // Merges overlapping parts, then the closest ones until at most `maxRects` remain.
  void settle(int maxRects);
  // The whole frame, once the parts cover most of it: one pass costs less than many.
  void preferWhole();

  bool whole() const { return rects_.size() == 1 && rects_[0] == frame_; }
  const std::vector<PixelRect>& rects() const { return rects_; }
  // Pixels to draw again (the parts do not overlap once settled).
  long long area() const {
    long long sum = 0;
    for (const PixelRect& r : rects_) sum += r.area();
    return sum;
  }

 private:
  // Grows part `i` over every part it overlaps; returns where it ends up.
  std::size_t absorbOverlaps(std::size_t i);
  bool touchMostOf(const std::vector<PixelRect>& parts) const;

  PixelRect frame_;
  std::vector<PixelRect> rects_;
};

}  // namespace stage
