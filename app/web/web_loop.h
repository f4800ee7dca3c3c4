// The page's frame: the browser calls it each time it can show a new picture (60 times a
// second or more); it steps the game once per 1/30 s of real time, as the window does.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "app/window_input.h"
#include "stage/base/geometry.h"

namespace stage {
class DeferredAudio;
class SdlRenderer;
}  // namespace stage

namespace tutu::host {
class DesktopHost;
}

namespace tutu::app::web {

// The game's steps of 1/30 s so far, those under a pause (a grown-up's card over the game)
// too: the browser test's clock, as the headless run's is its steps.
std::uint64_t stepsTaken();

// How long each game step took (event handling, the game and its drawing), in milliseconds,
// since the last call: the browser test logs them beside the native run's.
std::vector<float> takeStepTimes();
// How long each of the browser's frame calls kept the page busy (a step, if one was due, and
// the work done between steps), in milliseconds, since the last call: a call over 33 ms is a
// frame the child sees late.
std::vector<float> takeFrameTimes();

class WebLoop {
 public:
  WebLoop(SDL_Window* window, stage::SdlRenderer& renderer, host::DesktopHost& host, stage::DeferredAudio& audio);

  void frame();

 private:
  void handle(const SDL_Event& e);
  void fitCanvas();
  void startSound();
  void hidden(bool hidden);
  stage::Vec2 windowToPixel(int x, int y);
  stage::Vec2 outputToFrame(float fx, float fy);

  SDL_Window* window_;
  stage::SdlRenderer& renderer_;
  host::DesktopHost& host_;
  stage::DeferredAudio& audio_;
  WindowInput input_;
  bool background_ = false;
  bool firstFrame_ = true;
  bool heldDark_ = false;  // the last step held its fade black for pictures
  Uint64 lastStep_ = 0;
  Uint64 lastHostUpdate_ = 0;
};

}  // namespace tutu::app::web
