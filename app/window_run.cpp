// The window's frame loop: SDL events to the finger, the back key and the background, then
// one frame every 1/30 s of real time.
#include "app/window_run.h"

#include <SDL.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "app/finger.h"
#include "app/game_session.h"
#include "game/launch/app_delegate.h"
#include "host/desktop_host.h"
#include "stage/audio/recording_audio.h"
#include "stage/audio/sdl_mixer_audio.h"
#include "stage/director/director.h"
#include "stage/event/listeners.h"
#include "stage/render/sdl_renderer.h"

namespace tutu::app {

namespace {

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

class WindowLoop {
 public:
  WindowLoop(SDL_Window* window, host::DesktopHost& host) : window_(window), host_(host), finger_(host) {}

  void run() {
    stage::Director& director = stage::director();
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    while (!director.hasEnded()) {
      SDL_Event event;
      while (SDL_PollEvent(&event)) handle(event);
      if (director.hasEnded()) break;
      const Uint64 now = SDL_GetPerformanceCounter();
      host_.update(static_cast<double>(now - last) / ticksPerSecond);
      last = now;
      director.mainLoop();
      waitForNextFrame(director.animationInterval());
    }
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
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && source_ == None) {
          source_ = Mouse;
          finger_.began(windowToPixel(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && source_ == Mouse) finger_.moved(windowToPixel(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && source_ == Mouse) {
          finger_.ended(windowToPixel(e.button.x, e.button.y));
          source_ = None;
        }
        break;
      case SDL_FINGERDOWN:
        if (source_ == None) {
          fingerId_ = e.tfinger.fingerId;
          source_ = Touch;
          finger_.began(touchToPixel(e.tfinger.x, e.tfinger.y));
        }
        break;
      case SDL_FINGERMOTION:
        if (source_ == Touch && e.tfinger.fingerId == fingerId_) finger_.moved(touchToPixel(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (source_ == Touch && e.tfinger.fingerId == fingerId_) {
          finger_.ended(touchToPixel(e.tfinger.x, e.tfinger.y));
          source_ = None;
        }
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat && isBackKey(e.key.keysym.scancode)) stage::director().eventDispatcher().keyPressed(stage::Key::Back);
        break;
      case SDL_KEYUP:
        if (isBackKey(e.key.keysym.scancode)) stage::director().eventDispatcher().keyReleased(stage::Key::Back);
        break;
      default:
        break;
    }
  }

  enum Source { None, Mouse, Touch };

  void windowEvent(Uint8 what) {
    switch (what) {
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:
        if (background_) return;
        background_ = true;
        // A finger that was down when the window went away is not coming back up.
        if (finger_.isDown()) finger_.ended(lastPixel_);
        source_ = None;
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

  // Window coordinates are points; on a high-DPI screen the frame has more pixels than that.
  stage::Vec2 windowToPixel(int x, int y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const stage::Size frame = stage::director().view().frameSize();
    lastPixel_ = {x * frame.width / (ww > 0 ? ww : 1), y * frame.height / (wh > 0 ? wh : 1)};
    return lastPixel_;
  }

  // Touch positions are 0..1 across the window.
  stage::Vec2 touchToPixel(float x, float y) {
    const stage::Size frame = stage::director().view().frameSize();
    lastPixel_ = {x * frame.width, y * frame.height};
    return lastPixel_;
  }

  void waitForNextFrame(double interval) {
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    const Uint64 frameTicks = static_cast<Uint64>(interval * ticksPerSecond);
    const Uint64 now = SDL_GetPerformanceCounter();
    // A late frame does not make the next ones hurry: the game keeps its own pace.
    if (nextFrame_ == 0 || now > nextFrame_ + frameTicks) nextFrame_ = now;
    nextFrame_ += frameTicks;
    if (nextFrame_ > now) SDL_Delay(static_cast<Uint32>((nextFrame_ - now) * 1000 / ticksPerSecond));
  }

  SDL_Window* window_;
  host::DesktopHost& host_;
  Finger finger_;
  Source source_ = None;
  SDL_FingerID fingerId_ = 0;
  stage::Vec2 lastPixel_;
  bool background_ = false;
  Uint64 nextFrame_ = 0;
};

}  // namespace

int runWindow(const WindowOptions& options) {
  // Touches arrive as touches; SDL must not repeat them as mouse clicks.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "tutu: no display to open a window on (%s); try --headless\n", SDL_GetError());
    return 1;
  }
  // SDL falls back to drivers that draw nowhere; a window nobody sees is no game.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
    std::fprintf(stderr, "tutu: no display to open a window on (video driver '%s'); try --headless\n",
                 driver.c_str());
    SDL_Quit();
    return 1;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow("Tutu", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                        options.height, flags);
  if (!window) {
    std::fprintf(stderr, "tutu: cannot open a window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  int status = 0;
  {
    auto renderer = stage::SdlRenderer::createForWindow(window);
    if (!renderer) {
      std::fprintf(stderr, "tutu: cannot draw in the window: %s\n", SDL_GetError());
      status = 1;
    } else {
      GameSession session(options.launch, makeAudio(options.mute));
      session.launch(renderer.get());
      WindowLoop(window, session.host()).run();
    }  // the session goes before the renderer its textures were made for
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}

}  // namespace tutu::app
