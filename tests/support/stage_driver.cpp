// The headless stepping and touch injection of the test driver.
#include "tests/support/stage_driver.h"

#include <cmath>
#include <memory>

#include "stage/capture/screen_capture.h"
#include "stage/store/settings_store.h"
#include "stage/text/fonts.h"

namespace tutu::testing {

StageDriver::StageDriver() {
  stage::Director::reset();
  stage::director().setAnimationInterval(kFrame);
  stage::setSettings(std::make_unique<stage::SettingsStore>(""));
  // The engine's setup names the font; without an engine, the driver names the one the game uses.
  stage::fonts().setPath(kTextFont);
}

StageDriver::~StageDriver() {
  stage::finishPendingCaptures();  // a writer still running would post to the old director
  stage::Director::reset();
  stage::fonts().setPath("");
}

void StageDriver::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    stage::director().step(kFrame);
    // As in a headless run: a photo taken this frame is written before the next one, so a
    // test hears of it on the same frame however busy the machine is.
    stage::finishPendingCaptures();
  }
}

void StageDriver::advance(double seconds) { step(static_cast<int>(std::ceil(seconds / kFrame - 1e-6))); }

void StageDriver::touchBegin(int finger, stage::Vec2 p) { stage::director().eventDispatcher().touchBegan(finger, p); }

void StageDriver::touchMove(int finger, stage::Vec2 p) { stage::director().eventDispatcher().touchMoved(finger, p); }

void StageDriver::touchEnd(int finger, stage::Vec2 p) { stage::director().eventDispatcher().touchEnded(finger, p); }

void StageDriver::touchCancel(int finger, stage::Vec2 p) {
  stage::director().eventDispatcher().touchCancelled(finger, p);
}

void StageDriver::tap(stage::Vec2 p) {
  touchBegin(p);
  step();
  touchEnd(p);
  step();
}

void StageDriver::drag(const std::vector<stage::Vec2>& points) {
  if (points.empty()) return;
  touchBegin(points.front());
  step();
  for (std::size_t i = 1; i < points.size(); ++i) {
    touchMove(points[i]);
    step();
  }
  touchEnd(points.back());
  step();
}

stage::Node* StageDriver::nodeOnStage() {
  if (!stage::director().runningScene()) stage::director().runWithScene(std::make_unique<stage::Scene>());
  return stage::director().runningScene()->add(std::make_unique<stage::Node>());
}

void StageDriver::back() {
  stage::director().eventDispatcher().keyPressed(stage::Key::Back);
  stage::director().eventDispatcher().keyReleased(stage::Key::Back);
  step();
}

}  // namespace tutu::testing
