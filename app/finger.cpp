// Touch routing between the host's overlays and the game.
#include "app/finger.h"

#include "host/desktop_host.h"
#include "stage/director/director.h"

namespace tutu::app {

namespace {
// With one finger there is one touch at a time, so the same id serves each of them.
constexpr int kTouchId = 0;

stage::Vec2 designOf(stage::Vec2 pixel) { return stage::director().view().pixelsToDesign(pixel); }
stage::EventDispatcher& game() { return stage::director().eventDispatcher(); }
}  // namespace

// The way back from designOf, for callers that hold design points but must pass pixels to began,
// moved and ended.
stage::Vec2 Finger::pixelOf(stage::Vec2 design) { return stage::director().view().designToPixels().apply(design); }

void Finger::began(stage::Vec2 pixel) {
  if (down_) return;  // one finger only
  down_ = true;
  if (!host_.touch(Began, pixel)) game().touchBegan(kTouchId, designOf(pixel));
}

void Finger::moved(stage::Vec2 pixel) {
  // Motion with nothing pressed, such as a hovering mouse, goes nowhere.
  if (!down_) return;
  if (!host_.touch(Moved, pixel)) game().touchMoved(kTouchId, designOf(pixel));
}

void Finger::ended(stage::Vec2 pixel) {
  if (!down_) return;
  // Cleared before the calls, so code they run already sees isDown() as false.
  down_ = false;
  if (!host_.touch(Ended, pixel)) game().touchEnded(kTouchId, designOf(pixel));
}

}  // namespace tutu::app
