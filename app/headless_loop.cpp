// Fixed-step frames and scene-change detection for headless runs.
#include "app/headless_loop.h"

#include <cmath>
#include <ctime>

#include "app/script_runner.h"
#include "app/trace_writer.h"
#include "host/desktop_host.h"
#include "stage/capture/screen_capture.h"
#include "stage/director/director.h"

namespace tutu::app {

namespace {
double threadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
}  // namespace

void HeadlessLoop::stepFrame() {
  const double started = keepTimes_ ? threadMs() : 0;
  host_.update(kFrame);
  stage::director().step(kFrame);
  if (keepTimes_) stepTimes_.push_back({runningSceneName(), threadMs() - started});
  // A photo taken this frame is written before the next one, so the game hears of it on the
  // same frame in every run; the window lets the writer run on instead.
  stage::finishPendingCaptures();
  noticeScene();
  noticeLinks();
}

// The host keeps every link the game handed it; the new ones since the last frame are traced.
void HeadlessLoop::noticeLinks() {
  const auto& links = host_.links();
  for (; linksSeen_ < links.size(); ++linksSeen_) trace_.url(links[linksSeen_]);
}

void HeadlessLoop::advance(double seconds) {
  const int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-6));
  for (int i = 0; i < frames; ++i) stepFrame();
}

void HeadlessLoop::noticeScene() {
  stage::Scene* scene = stage::director().runningScene();
  const stage::Node* layer = scene && !scene->children().empty() ? scene->children().front().get() : nullptr;
  // The new scene is made while the old one still lives, so a change always shows as a new address.
  if (scene == scene_ && layer == layer_) return;
  scene_ = scene;
  layer_ = layer;
  if (scene) trace_.scene(layer ? layer->name() : "");
}

}  // namespace tutu::app
