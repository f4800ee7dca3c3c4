// What the browser test asks the page, the way the headless script runner asks the engine:
// which scene runs, where a named node is on screen (so the test touches it where a child
// would), and what a setting holds. Answers are plain text; empty when there is nothing.
#include "app/web/probe.h"

#include <emscripten.h>

#include <string>
#include <vector>

#include "app/fingers.h"
#include "app/web/web_loop.h"
#include "host/desktop_host.h"
#include "stage/director/director.h"
#include "stage/node/node_query.h"
#include "stage/render/sdl_renderer.h"
#include "stage/store/settings_store.h"

namespace {

std::string& answer() {
  static std::string text;
  return text;
}

const char* reply(std::string text) {
  answer() = std::move(text);
  return answer().c_str();
}

const char* replyTimes(const std::vector<float>& times) {
  std::string text;
  for (float ms : times) text += std::to_string(ms) + " ";
  return reply(std::move(text));
}

tutu::host::DesktopHost*& probedHost() {
  static tutu::host::DesktopHost* host = nullptr;
  return host;
}

}  // namespace

void tutu::app::web::probeHost(host::DesktopHost& host) { probedHost() = &host; }

extern "C" {

// Game frames stepped so far: the test waits for frames, never for a length of time.
EMSCRIPTEN_KEEPALIVE double tutu_probe_frames() { return static_cast<double>(stage::director().frameCount()); }

// The game steps' times since the last call, milliseconds, space-separated.
EMSCRIPTEN_KEEPALIVE const char* tutu_probe_step_times() { return replyTimes(tutu::app::web::takeStepTimes()); }

// The browser's frame calls' busy times since the last call, milliseconds, space-separated.
EMSCRIPTEN_KEEPALIVE const char* tutu_probe_frame_times() { return replyTimes(tutu::app::web::takeFrameTimes()); }

// The running scene's layer name.
EMSCRIPTEN_KEEPALIVE const char* tutu_probe_scene() {
  stage::Scene* scene = stage::director().runningScene();
  if (!scene || scene->children().empty()) return reply("");
  return reply(scene->children().front()->name());
}

// "x y" of the named node's centre in canvas pixels (the canvas's own, before CSS scaling).
EMSCRIPTEN_KEEPALIVE const char* tutu_probe_node(const char* path) {
  stage::Scene* scene = stage::director().runningScene();
  stage::Node* node = scene ? stage::findNodeByPathSuffix(scene, path) : nullptr;
  auto* renderer = dynamic_cast<stage::SdlRenderer*>(stage::director().renderer());
  if (!node || !renderer || !node->isVisible()) return reply("");
  const stage::Size s = node->contentSize();
  const stage::Vec2 pixel = tutu::app::Fingers::pixelOf(node->convertToWorldSpace({s.width / 2, s.height / 2}));
  const stage::SdlRenderer::FrameRect f = renderer->frameRect();
  return reply(std::to_string(pixel.x + static_cast<float>(f.x)) + " " +
               std::to_string(pixel.y + static_cast<float>(f.y)));
}

// Every toast the host has shown, oldest first, one a line.
EMSCRIPTEN_KEEPALIVE const char* tutu_probe_toasts() {
  std::string text;
  if (probedHost())
    for (const std::string& toast : probedHost()->toasts()) text += toast + "\n";
  return reply(std::move(text));
}

// The setting's value as the store would write it, or empty when it has none.
EMSCRIPTEN_KEEPALIVE const char* tutu_probe_setting(const char* key) {
  const stage::SettingsStore& store = stage::settings();
  if (!store.has(key)) return reply("");
  return reply(store.getString(key, std::to_string(store.getInt(key, store.getBool(key) ? 1 : 0))));
}
}
