// The browser build's program: the game in the page's canvas, one call each time the browser
// offers a frame, the game stepped at its own 1/30 s as in the window.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/game_session.h"
#include "app/web/heard_audio.h"
#include "app/web/idle_work.h"
#include "app/web/page.h"
#include "app/web/photo_for_parent.h"
#include "app/web/probe.h"
#include "app/web/saved_data.h"
#include "app/web/web_loop.h"
#include "game/launch/app_delegate.h"
#include "stage/audio/deferred_audio.h"
#include "stage/render/sdl_renderer.h"
#include "stage/resource/files.h"

namespace {

constexpr const char* kAssets = "/assets";
constexpr const char* kData = "/data";

// Everything outlives main(): the browser calls the frame after main() has returned.
struct Program {
  SDL_Window* window = nullptr;
  std::unique_ptr<stage::SdlRenderer> renderer;
  stage::DeferredAudio* audio = nullptr;
  std::unique_ptr<tutu::app::GameSession> session;
  std::unique_ptr<tutu::app::web::WebLoop> loop;
};

Program& program() {
  static Program p;
  return p;
}

void frame() { program().loop->frame(); }

}  // namespace

// Keeps the JavaScript helpers SDL's audio needs in the build (app/web/sdl_helpers.js).
extern "C" void tutu_keep_sdl_helpers();

int main() {
  using namespace tutu;
  using namespace tutu::app;
  // Touches arrive as touches; SDL must not repeat them as mouse clicks.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The software renderer keeps its frame from one present to the next and redraws only what
  // changed; SDL would otherwise pick WebGL, which redraws everything every frame.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  // The page handles its own keys (the back gesture); SDL must not swallow the rest.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "tutu: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  tutu_keep_sdl_helpers();
  Program& p = program();
  const web::PixelSize size = web::canvasPixelSize();
  p.window = SDL_CreateWindow("Tutu", 0, 0, size.width, size.height, SDL_WINDOW_RESIZABLE);
  if (!p.window) {
    std::fprintf(stderr, "tutu: cannot open the canvas: %s\n", SDL_GetError());
    return 1;
  }
  p.renderer = stage::SdlRenderer::createForWindow(p.window, stage::WindowRenderer::Software);
  if (!p.renderer) {
    std::fprintf(stderr, "tutu: cannot draw in the canvas: %s\n", SDL_GetError());
    return 1;
  }
  p.renderer->keepAspect(static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight));

  // The game speaks the first of the browser's languages it has, picked by the same rules as
  // on the desktop from the environment.
  ::setenv("LANGUAGE", web::browserLanguages().c_str(), 1);

  LaunchOptions launch;
  launch.assetsDir = kAssets;
  launch.dataDir = kData;
  // The browser is the family product: no adverts, a grown-up's sum before links and unlocks.
  launch.host.mode = host::HostMode::Family;
  launch.host.openLinks = true;
  auto deferred = std::make_unique<stage::DeferredAudio>();
  p.audio = deferred.get();
  p.session = std::make_unique<GameSession>(launch, std::make_unique<web::HeardAudio>(std::move(deferred)));
  web::keepSavesInBrowser();
  stage::files().setArrivalProbe(web::assetsArrived);
  p.session->host().setPhotoSaver(web::photoForParent());
  web::probeHost(p.session->host());
  p.session->launch(p.renderer.get());
  p.loop = std::make_unique<web::WebLoop>(p.window, *p.renderer, p.session->host(), *p.audio);
  // 0: the browser's own frame rate (requestAnimationFrame); the loop keeps the game's pace.
  emscripten_set_main_loop(frame, 0, 0);
  return 0;
}
