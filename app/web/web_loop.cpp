// The page's frame loop: SDL's events to the fingers (every one, as in the window) and the back key, the game stepped
// at its own pace, and the time left over spent on decoding ahead.
#include "app/web/web_loop.h"

#include <algorithm>
#include <utility>

#include "app/back_key.h"
#include "app/touch_place.h"
#include "app/web/idle_work.h"
#include "app/web/page.h"
#include "game/launch/app_delegate.h"
#include "host/desktop_host.h"
#include "stage/audio/deferred_audio.h"
#include "stage/audio/recording_audio.h"
#include "stage/audio/sdl_mixer_audio.h"
#include "stage/director/director.h"
#include "stage/render/sdl_renderer.h"

namespace tutu::app::web {

namespace {
// A frame the browser offers a little early still counts: its clock and ours drift.
constexpr double kEarlySeconds = 0.004;
// Decoding between steps stops once a frame call has kept the page this long, so a frame
// with a step and the decoding after it stays well inside a 30 Hz frame...
constexpr double kBusySeconds = 0.012;
// While a fade is held black for pictures nothing moves on screen, so a frame call may decode
// for longer, still well inside a 30 Hz frame: the wait in the dark is shorter.
constexpr double kDarkBusySeconds = 0.024;
// ...but a long step still leaves a little time, so the queue always moves.
constexpr double kLeastIdleSeconds = 0.002;

std::vector<float>& stepTimes() {
  static std::vector<float> times;
  return times;
}

std::vector<float>& frameTimes() {
  static std::vector<float> times;
  return times;
}

std::uint64_t& steps() {
  static std::uint64_t taken = 0;
  return taken;
}

// A bound on what is kept, should nobody ask.
void keep(std::vector<float>& times, double seconds) {
  if (times.size() < 100000) times.push_back(static_cast<float>(seconds * 1000));
}

double seconds(Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }
}  // namespace

std::uint64_t stepsTaken() { return steps(); }

std::vector<float> takeStepTimes() { return std::exchange(stepTimes(), {}); }

std::vector<float> takeFrameTimes() { return std::exchange(frameTimes(), {}); }

WebLoop::WebLoop(SDL_Window* window, stage::SdlRenderer& renderer, host::DesktopHost& host, stage::DeferredAudio& audio)
    : window_(window),
      renderer_(renderer),
      host_(host),
      audio_(audio),
      input_(host, {[this](int x, int y) { return windowToPixel(x, y); },
                    [this](float x, float y) {
                      const stage::Vec2 at = touchAcrossWindow(renderer_.sdl(), x, y);
                      return outputToFrame(at.x, at.y);
                    }}) {
  // Pictures decode only between frames here: a new scene waits in the dark of its fade
  // until they are done, rather than one frame decoding them all.
  stage::director().setFadeHold([this] { return heldDark_ = hasDecodeWork(); });
}

void WebLoop::frame() {
  stage::Director& director = stage::director();
  const Uint64 called = SDL_GetPerformanceCounter();
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  const Uint64 now = SDL_GetPerformanceCounter();
  const double interval = director.animationInterval();
  const bool due = lastStep_ == 0 || seconds(now - lastStep_) >= interval - kEarlySeconds;
  if (due && !director.hasEnded()) {
    // A late frame does not make the next ones hurry: the game keeps its own pace.
    lastStep_ = lastStep_ == 0 || seconds(now - lastStep_) > 2 * interval
                    ? now
                    : lastStep_ + static_cast<Uint64>(interval * static_cast<double>(SDL_GetPerformanceFrequency()));
    input_.deliverMoves();
    host_.update(lastHostUpdate_ == 0 ? interval : seconds(now - lastHostUpdate_));
    lastHostUpdate_ = now;
    heldDark_ = false;
    director.mainLoop();
    ++steps();
    keep(stepTimes(), seconds(SDL_GetPerformanceCounter() - now));
    if (firstFrame_) {
      firstFrame_ = false;
      firstFrameShown();
    }
  }
  const double busy = heldDark_ ? kDarkBusySeconds : kBusySeconds;
  const double left = busy - seconds(SDL_GetPerformanceCounter() - called);
  runIdleWork(std::max(kLeastIdleSeconds, left), left > busy * 0.75);
  keep(frameTimes(), seconds(SDL_GetPerformanceCounter() - called));
}

void WebLoop::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) fitCanvas();
      if (e.window.event == SDL_WINDOWEVENT_HIDDEN) hidden(true);
      if (e.window.event == SDL_WINDOWEVENT_SHOWN) hidden(false);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
      startSound();
      input_.handle(e);
      break;
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      input_.handle(e);
      break;
    case SDL_KEYDOWN:
      if (!e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) backKeyPressed(host_);
      break;
    case SDL_KEYUP:
      if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) backKeyReleased(host_);
      break;
    default:
      break;
  }
}

// SDL sizes the canvas at its CSS size; the picture is drawn at the screen's own pixels.
void WebLoop::fitCanvas() {
  const PixelSize want = canvasPixelSize();
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w != want.width || h != want.height) SDL_SetWindowSize(window_, want.width, want.height);
  const stage::SdlRenderer::FrameRect f = renderer_.frameRect();
  stage::director().view().setFrameSize({static_cast<float>(f.w), static_cast<float>(f.h)});
  host_.frameResized();
}

// Browsers let a page make sound only once the player has touched it.
void WebLoop::startSound() {
  if (audio_.isOpen()) return;
  SDL_InitSubSystem(SDL_INIT_AUDIO);
  auto mixer = std::make_unique<stage::SdlMixerAudio>(1.0f);
  if (mixer->hasDevice())
    audio_.open(std::move(mixer));
  else
    audio_.open(std::make_unique<stage::RecordingAudio>());
}

void WebLoop::hidden(bool hide) {
  if (hide == background_) return;
  background_ = hide;
  if (hide) {
    // A finger that was down when the page went away is not coming back up.
    input_.cancelAll();
    AppDelegate{}.applicationDidEnterBackground();
  } else {
    AppDelegate{}.applicationWillEnterForeground();
  }
}

stage::Vec2 WebLoop::windowToPixel(int x, int y) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  return outputToFrame(static_cast<float>(x) / static_cast<float>(ww > 0 ? ww : 1),
                       static_cast<float>(y) / static_cast<float>(wh > 0 ? wh : 1));
}

// Positions 0..1 across the canvas, in frame pixels.
stage::Vec2 WebLoop::outputToFrame(float fx, float fy) {
  int ow = 1, oh = 1;
  SDL_GetRendererOutputSize(renderer_.sdl(), &ow, &oh);
  const stage::SdlRenderer::FrameRect f = renderer_.frameRect();
  return {fx * static_cast<float>(ow) - static_cast<float>(f.x), fy * static_cast<float>(oh) - static_cast<float>(f.y)};
}

}  // namespace tutu::app::web
