// A small square of the screen read back from the X server, to see when the game has drawn
// something there (the window benches watch the screen from outside the game).
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

namespace bench {

inline constexpr int kProbe = 6;  // the side of the square watched, centred on the spot

// The square's pixels; empty when it cannot be read.
inline std::vector<unsigned long> probe(Display* display, Window root, int x, int y) {
  std::vector<unsigned long> pixels;
  XImage* image = XGetImage(display, root, x - kProbe / 2, y - kProbe / 2, kProbe, kProbe, AllPlanes, ZPixmap);
  if (!image) return pixels;
  for (int j = 0; j < kProbe; ++j)
    for (int i = 0; i < kProbe; ++i) pixels.push_back(XGetPixel(image, i, j));
  XDestroyImage(image);
  return pixels;
}

}  // namespace bench
