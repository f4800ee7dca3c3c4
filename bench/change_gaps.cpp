// How long the screen stands still while a scene change fades, in a window on an X display:
// presses the button where the pointer is (through xdotool; the game's buttons lead on at
// the press), watches a spot of the screen, which the fade changes on every frame it shows,
// and releases the button after. Prints the time from the press to the first change (the
// tap's frame: the next scene built, the first darkening drawn) and the longest gap between
// changes over the fade, to hold against the 33 ms a frame has at 30 frames a second.
// Usage: change_gaps X Y [FADE_MS, default 500]   (screen pixels of the spot; prints ms)
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "screen_probe.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using bench::probe;
constexpr auto kGiveUp = std::chrono::seconds(2);

// xdotool with one action on the first button; true when it ran.
bool button(const char* action) {
  char tool[] = "xdotool";
  char button1[] = "1";
  std::vector<char*> args = {tool, const_cast<char*>(action), button1, nullptr};
  pid_t child = 0;
  int status = 0;
  return posix_spawnp(&child, tool, nullptr, nullptr, args.data(), environ) == 0 &&
         waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double msBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: change_gaps X Y [FADE_MS]\n");
    return 2;
  }
  const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
  const auto fade = std::chrono::milliseconds(argc > 3 ? std::max(1, std::atoi(argv[3])) : 500);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "change_gaps: no X display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  std::vector<unsigned long> shown = probe(display, root, x, y);
  const bool down = button("mousedown");
  const Clock::time_point pressed = Clock::now();
  if (!down) {
    std::fprintf(stderr, "change_gaps: xdotool could not press the button\n");
    XCloseDisplay(display);
    return 1;
  }
  std::vector<Clock::time_point> changes;
  for (Clock::time_point now = Clock::now(); now - pressed < kGiveUp; now = Clock::now()) {
    if (!changes.empty() && now - changes.front() > fade) break;
    std::vector<unsigned long> pixels = probe(display, root, x, y);
    if (pixels != shown) {
      changes.push_back(now);
      shown = std::move(pixels);
    }
  }
  XCloseDisplay(display);
  button("mouseup");
  if (changes.empty()) {
    std::printf("no change seen\n");
    return 1;
  }
  double longest = 0;
  for (std::size_t i = 1; i < changes.size(); ++i) longest = std::max(longest, msBetween(changes[i - 1], changes[i]));
  std::printf("first change %.1f ms after the press, %zu changes, longest gap %.1f ms\n",
              msBetween(pressed, changes.front()), changes.size(), longest);
  return 0;
}
