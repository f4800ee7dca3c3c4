// Move-to-screen latency in a window on an X display: the pointer is moved (as a hand moves
// the mouse while a button is held, dragging what it holds), and the screen is watched until
// the spot moved to changes, which is when the dragged picture has arrived on the screen.
// The spots are two quiet places of the scene (nothing there moves on its own), back and
// forth; each sample starts at a different point of the game's frame interval.
// Usage: move_latency AX AY BX BY [SAMPLES, default 60]   (screen pixels; prints milliseconds)
// Run it while the button is held on the picture to drag (bench/window_bench.sh does).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "screen_probe.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::probe;
constexpr auto kGiveUp = std::chrono::milliseconds(300);

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: move_latency AX AY BX BY [SAMPLES]\n");
    return 2;
  }
  const int spots[2][2] = {{std::atoi(argv[1]), std::atoi(argv[2])}, {std::atoi(argv[3]), std::atoi(argv[4])}};
  const int samples = argc > 5 ? std::max(1, std::atoi(argv[5])) : 60;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "move_latency: no X display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  std::vector<double> ms;
  int missed = 0;
  for (int s = 0; s < samples; ++s) {
    const int* to = spots[s % 2];
    const std::vector<unsigned long> before = probe(display, root, to[0], to[1]);
    XWarpPointer(display, None, root, 0, 0, 0, 0, to[0], to[1]);
    XFlush(display);
    const Clock::time_point moved = Clock::now();
    bool seen = false;
    while (Clock::now() - moved < kGiveUp)
      if (probe(display, root, to[0], to[1]) != before) {
        seen = true;
        break;
      }
    if (seen)
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - moved).count());
    else
      ++missed;
    // Settle, then start the next sample at another point of the frame interval (7 ms
    // steps, which 33 ms does not divide).
    std::this_thread::sleep_for(std::chrono::milliseconds(120 + 7 * (s % 5)));
  }
  XCloseDisplay(display);
  if (ms.empty()) {
    std::printf("no change seen in %d moves\n", samples);
    return 1;
  }
  std::printf("samples %zu missed %d  p50 %.1f ms  p95 %.1f ms  max %.1f ms\n", ms.size(), missed, percentile(ms, 0.5),
              percentile(ms, 0.95), *std::max_element(ms.begin(), ms.end()));
  return 0;
}
