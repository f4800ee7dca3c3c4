// The window's frame loop: SDL events to the fingers, the back key and the background, then
// one frame every 1/30 s of real time.
#include "app/window_run.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "app/back_key.h"
#include "app/game_session.h"
#include "app/touch_place.h"
#include "app/window_input.h"
#include "game/launch/app_delegate.h"
#include "game/scene_base/activity_frame.h"
#include "host/desktop_host.h"
#include "stage/audio/deferred_audio.h"
#include "stage/audio/recording_audio.h"
#include "stage/audio/sdl_mixer_audio.h"
#include "stage/director/director.h"
#include "stage/event/listeners.h"
#include "stage/net/curl_api.h"
#include "stage/render/sdl_renderer.h"
#include "stage/resource/files.h"

namespace tutu::app {

namespace {

constexpr const char* kWindowIcon = "icon.png";
// A drag draws at most this often (60 a second); idle and playing frames come at the game's
// own interval.
constexpr double kQuickestFrame = 1.0 / 60;
constexpr std::array<SDL_Scancode, 3> kBackKeys = {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_AC_BACK};

bool isBackKey(SDL_Scancode code) {
  for (SDL_Scancode k : kBackKeys)
    if (k == code) return true;
  return false;
}

std::unique_ptr<stage::Audio> makeAudio(bool mute) {
  auto mixer = std::make_unique<stage::SdlMixerAudio>(mute ? 0.0f : 1.0f);
  if (mixer->hasDevice()) return mixer;
  std::fprintf(stderr, "tutu: no audio device, playing silently\n");
  return std::make_unique<stage::RecordingAudio>();
}

// The dancer's face in the task bar and the window's corner.
void setWindowIcon(SDL_Window* window) {
  const std::string path = stage::files().resolve(kWindowIcon);
  SDL_Surface* icon = path.empty() ? nullptr : IMG_Load(path.c_str());
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

class WindowLoop {
 public:
  WindowLoop(SDL_Window* window, stage::SdlRenderer& renderer, host::DesktopHost& host, bool clickToDrag)
      : window_(window),
        renderer_(renderer),
        host_(host),
        input_(host,
               {[this](int x, int y) { return windowToPixel(x, y); },
                [this](float x, float y) {
                  const stage::Vec2 at = touchAcrossWindow(renderer_.sdl(), x, y);
                  return outputToFrame(at.x, at.y);
                }},
               clickToDrag ? std::function<bool()>(runningSceneHoldsTool) : nullptr) {}

  // `afterFirstFrame` runs once the first frame is on screen.
  void run(const std::function<void()>& afterFirstFrame) {
    stage::Director& director = stage::director();
    lastFrame_ = SDL_GetPerformanceCounter();
    bool first = true;
    while (!director.hasEnded()) {
      frame();
      if (first) {
        first = false;
        afterFirstFrame();
      }
      // A game that has ended closes its window now, not a frame's wait later.
      if (director.hasEnded()) break;
      waitForNextFrame(director.animationInterval());
    }
  }

  // One frame: the events waiting, the fingers' moves, the host side, the game's step and
  // its drawing. The game advances by the time since the last frame, at most one frame's
  // worth: a late frame does not make the next ones hurry.
  void frame() {
    stage::Director& director = stage::director();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    if (director.hasEnded()) return;
    input_.deliverMoves();
    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastFrame_ = now;
    host_.update(elapsed);
    director.step(std::min(elapsed, director.animationInterval()));
  }

 private:
  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        stage::director().end();
        break;
      case SDL_WINDOWEVENT:
        windowEvent(e.window.event);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION:
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        input_.handle(e);
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11) toggleFullscreen();
        if (!e.key.repeat && isBackKey(e.key.keysym.scancode)) backKeyPressed(host_);
        break;
      case SDL_KEYUP:
        if (isBackKey(e.key.keysym.scancode)) backKeyReleased(host_);
        break;
      default:
        break;
    }
  }

  void windowEvent(Uint8 what) {
    switch (what) {
      case SDL_WINDOWEVENT_SIZE_CHANGED: {
        const stage::SdlRenderer::FrameRect f = renderer_.frameRect();
        stage::director().view().setFrameSize({static_cast<float>(f.w), static_cast<float>(f.h)});
        host_.frameResized();
        break;
      }
      // Uncovered: what was under the other window is sent again with the next frame.
      case SDL_WINDOWEVENT_EXPOSED:
        renderer_.redrawAll();
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:
        if (background_) return;
        background_ = true;
        input_.cancelAll();
        AppDelegate{}.applicationDidEnterBackground();
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_MAXIMIZED:
        if (!background_) return;
        background_ = false;
        AppDelegate{}.applicationWillEnterForeground();
        break;
      default:
        break;
    }
  }

  // Window coordinates are points; on a high-DPI screen the output has more pixels than
  // that, and the frame sits inside it between its bars.
  stage::Vec2 windowToPixel(int x, int y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return outputToFrame(static_cast<float>(x) / static_cast<float>(ww > 0 ? ww : 1),
                         static_cast<float>(y) / static_cast<float>(wh > 0 ? wh : 1));
  }

  // Positions 0..1 across the window (a touch's own), in frame pixels.
  stage::Vec2 outputToFrame(float fx, float fy) {
    int ow = 1, oh = 1;
    SDL_GetRendererOutputSize(renderer_.sdl(), &ow, &oh);
    const stage::SdlRenderer::FrameRect f = renderer_.frameRect();
    return {fx * static_cast<float>(ow) - static_cast<float>(f.x),
            fy * static_cast<float>(oh) - static_cast<float>(f.y)};
  }

  void toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_DisplayMode desktop;
    // Without a window manager the size does not follow by itself.
    if (!full && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
      SDL_SetWindowPosition(window_, 0, 0);
      SDL_SetWindowSize(window_, desktop.w, desktop.h);
    }
    if (full && windowedW_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
  }

  // Sleeps in SDL's wait for events until the next frame is due, handling each as it
  // comes: a touch is seen at once, and a finger's move brings the next frame forward (but
  // not sooner than kQuickestFrame after the last), so what it drags follows it closely.
  void waitForNextFrame(double interval) {
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto frameTicks = static_cast<Uint64>(interval * ticksPerSecond);
    const auto quickest = static_cast<Uint64>(kQuickestFrame * ticksPerSecond);
    Uint64 now = SDL_GetPerformanceCounter();
    // A late frame does not make the next ones hurry: the game keeps its own pace.
    if (nextFrame_ == 0 || now > nextFrame_ + frameTicks) nextFrame_ = now;
    nextFrame_ += frameTicks;
    while (now < nextFrame_ && !stage::director().hasEnded()) {
      if (input_.hasMoves() && now >= lastFrame_ + quickest) {
        nextFrame_ = now;  // the regular frames follow on from this one
        return;
      }
      const Uint64 until = input_.hasMoves() ? std::min(nextFrame_, lastFrame_ + quickest) : nextFrame_;
      const int ms = static_cast<int>(std::ceil(static_cast<double>(until - now) * 1000 / ticksPerSecond));
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, std::max(ms, 1))) handle(event);
      now = SDL_GetPerformanceCounter();
    }
  }

  SDL_Window* window_;
  stage::SdlRenderer& renderer_;
  host::DesktopHost& host_;
  WindowInput input_;
  int windowedW_ = 0, windowedH_ = 0;
  bool background_ = false;
  Uint64 nextFrame_ = 0;
  Uint64 lastFrame_ = 0;
};

}  // namespace

int runWindow(const WindowOptions& options, const std::function<bool()>& assetsPassed) {
  // Touches arrive as touches; SDL must not repeat them as mouse clicks.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  const bool sdlUp = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  // A broken asset folder is the first thing to fix, display or not.
  if (!assetsPassed()) {
    SDL_Quit();
    return 1;
  }
  if (!sdlUp) {
    std::fprintf(stderr, "tutu: no display to open a window on (%s); try --headless\n", SDL_GetError());
    return 1;
  }
  // SDL falls back to drivers that draw nowhere; a window nobody sees is no game.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
    std::fprintf(stderr, "tutu: no display to open a window on (video driver '%s'); try --headless\n", driver.c_str());
    SDL_Quit();
    return 1;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  int width = options.width, height = options.height;
  if (options.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Made at the screen's size from the start: without a window manager a window is not
    // always resized when it goes full screen.
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
      width = desktop.w;
      height = desktop.h;
    }
  }
  SDL_Window* window = SDL_CreateWindow("Tutu", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window) {
    std::fprintf(stderr, "tutu: cannot open a window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  int status = 0;
  {
    std::string choice;
    auto renderer = stage::SdlRenderer::createForWindow(window, options.renderer, &choice);
    // Said once, where a parent or a tester looking at the fan's noise would look.
    if (renderer) std::fprintf(stderr, "tutu: renderer: %s\n", choice.c_str());
    // The game's frame keeps the canvas's shape in any window, as a phone's screen would.
    if (renderer) renderer->keepAspect(static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight));
    if (!renderer) {
      std::fprintf(stderr, "tutu: cannot draw in the window: %s\n", SDL_GetError());
      status = 1;
    } else {
      // Opening the sound device can take a tenth of a second (longer without one): the
      // first frame is drawn first, and the audio opens right after it.
      auto deferred = std::make_unique<stage::DeferredAudio>();
      stage::DeferredAudio* audio = deferred.get();
      std::future<void> network;
      GameSession session(options.launch, std::move(deferred));
      session.launch(renderer.get());
      // The launch bench's probe: how long until the first frame is shown, and no longer.
      const bool probe = std::getenv("TUTU_QUIT_AFTER_FIRST_FRAME") != nullptr;
      WindowLoop(window, *renderer, session.host(), options.clickToDrag).run([&] {
        if (probe) {
          stage::director().end();
          return;
        }
        // The icon only shows in the task bar: decoding it can wait for the first frame too.
        setWindowIcon(window);
        audio->open(makeAudio(options.mute));
        // Opening libcurl takes a few milliseconds: done beside the game, not in the frame
        // that sends the first request (and after the mixer, whose opening it would hold up).
        network = std::async(std::launch::async, [] { stage::curlApi(); });
      });
    }  // the session goes before the renderer its textures were made for
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}

}  // namespace tutu::app
