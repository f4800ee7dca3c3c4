// What the browser test asks the page, the way the headless script runner asks the engine:
// which scene runs, where a named node is on screen (so the test touches it where a child
// would), what a setting holds, what a text says and which files the sounds came from (a
// voice's folder names its language). Answers are plain text; empty when there is nothing.
#include "app/web/probe.h"

#include <emscripten.h>

#include <string>
#include <vector>

#include "app/fingers.h"
#include "app/web/heard_audio.h"
#include "app/web/idle_work.h"
#include "app/web/web_loop.h"
#include "host/desktop_host.h"
#include "host/parental_gate.h"
#include "stage/director/director.h"
#include "stage/node/label.h"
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

// "x y" of a point of the frame in canvas pixels.
std::string canvasPlace(stage::Vec2 framePixel) {
  auto* renderer = dynamic_cast<stage::SdlRenderer*>(stage::director().renderer());
  const stage::SdlRenderer::FrameRect f = renderer ? renderer->frameRect() : stage::SdlRenderer::FrameRect{};
  return std::to_string(framePixel.x + static_cast<float>(f.x)) + " " +
         std::to_string(framePixel.y + static_cast<float>(f.y));
}

}  // namespace

void tutu::app::web::probeHost(host::DesktopHost& host) { probedHost() = &host; }

extern "C" {

// Game steps so far, paused ones too: the test waits for steps, never for a length of time.
EMSCRIPTEN_KEEPALIVE double tutu_probe_frames() { return static_cast<double>(tutu::app::web::stepsTaken()); }

// Whether picture decodes (or photo writes) still wait for time between frames: a picture
// asked for is on screen once none do.
EMSCRIPTEN_KEEPALIVE double tutu_probe_work_waiting() { return tutu::app::web::hasIdleWork() ? 1 : 0; }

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
  if (!node || !stage::director().renderer() || !node->isVisible()) return reply("");
  const stage::Size s = node->contentSize();
  return reply(canvasPlace(tutu::app::Fingers::pixelOf(node->convertToWorldSpace({s.width / 2, s.height / 2}))));
}

// "x y width height" of the game's frame in the canvas, in canvas pixels (the rest is the
// letterbox's bars).
EMSCRIPTEN_KEEPALIVE const char* tutu_probe_frame_rect() {
  auto* renderer = dynamic_cast<stage::SdlRenderer*>(stage::director().renderer());
  if (!renderer) return reply("");
  const stage::SdlRenderer::FrameRect f = renderer->frameRect();
  return reply(std::to_string(f.x) + " " + std::to_string(f.y) + " " + std::to_string(f.w) + " " + std::to_string(f.h));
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

// What the named text node of the running scene says; empty when there is none.
EMSCRIPTEN_KEEPALIVE const char* tutu_probe_text(const char* path) {
  stage::Scene* scene = stage::director().runningScene();
  auto* label = dynamic_cast<stage::Label*>(scene ? stage::findNodeByPathSuffix(scene, path) : nullptr);
  return reply(label ? label->text() : "");
}

// The files sounds played from since the last call, one a line.
EMSCRIPTEN_KEEPALIVE const char* tutu_probe_heard() {
  std::string text;
  for (const std::string& file : tutu::app::web::takeHeardFiles()) text += file + "\n";
  return reply(std::move(text));
}

// Where a grown-up touches to pass the parental gate, "x y" in canvas pixels one a line: the
// right keys of its sum in order; empty while it is not shown.
EMSCRIPTEN_KEEPALIVE const char* tutu_probe_gate_keys() {
  using namespace tutu::host;
  std::string text;
  if (!probedHost()) return reply("");
  const stage::Size frame = stage::director().view().frameSize();
  if (probedHost()->gate().shown())
    for (char digit : std::to_string(probedHost()->gate().answer()))
      text += canvasPlace(ParentalGate::keyRect(digit - '0', frame).centre()) + "\n";
  return reply(std::move(text));
}
}
