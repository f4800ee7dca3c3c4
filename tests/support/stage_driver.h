// Drives the engine without a window: fixed 1/30 s frames, touches and keys in design points.
#pragma once

#include <string>
#include <vector>

#include "stage/base/geometry.h"
#include "stage/director/director.h"

namespace tutu::testing {

class StageDriver {
 public:
  static constexpr double kFrame = 1.0 / 30;
  // What text is set in under a driver alone (the game's engine setup names the same).
  static constexpr const char* kTextFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // A fresh director (and an in-memory settings store, and the text font) for every driver.
  StageDriver();
  ~StageDriver();

  stage::Director& director() { return stage::director(); }
  void step(int frames = 1);
  // Steps whole frames until at least `seconds` have passed.
  void advance(double seconds);

  // The first finger (touch id 0), or the finger with the given touch id.
  void touchBegin(stage::Vec2 p) { touchBegin(0, p); }
  void touchMove(stage::Vec2 p) { touchMove(0, p); }
  void touchEnd(stage::Vec2 p) { touchEnd(0, p); }
  void touchCancel(stage::Vec2 p) { touchCancel(0, p); }
  void touchBegin(int finger, stage::Vec2 p);
  void touchMove(int finger, stage::Vec2 p);
  void touchEnd(int finger, stage::Vec2 p);
  void touchCancel(int finger, stage::Vec2 p);
  // Began, one frame, ended, one frame.
  void tap(stage::Vec2 p);
  // Began at the first point, a move (and a frame) for each further one, ended at the last.
  void drag(const std::vector<stage::Vec2>& points);
  void back();

  // A plain node in a running scene (one is started if none runs), for tests of what
  // happens to a node on stage.
  stage::Node* nodeOnStage();
};

}  // namespace tutu::testing
