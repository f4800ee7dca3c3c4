// Touch gate, fades and effects.
#include "game/scene_base/animations.h"

#include "protocol/settings_keys.h"
#include "stage/action/actions.h"
#include "stage/action/animate.h"
#include "stage/action/composite.h"
#include "stage/director/director.h"

namespace tutu {

// Changes scenes with a fade, runs ready-made effects on nodes and binds touches to the virtual
// handlers. Whether scenes should react to touches is a stored setting rather than a member, so
// every object of this class shares it, and constructing one sets it to true even if another had
// closed it. The listener does not consult that setting; a handler that cares has to call
// isSceneTouchEnable.
Animations::Animations() { write(keys::touchState, true); }

void Animations::enableSceneTouch() { write(keys::touchState, true); }
void Animations::disableSceneTouch() { write(keys::touchState, false); }
bool Animations::isSceneTouchEnable() const { return read(keys::touchState, true); }

void Animations::runScene(std::unique_ptr<stage::Scene> scene) {
  stage::director().replaceScene(std::move(scene), kSceneFadeSeconds);
}

void Animations::scaleUpDown(stage::Node* node, float t, float s1, float s2) {
  using namespace stage;
  // The curve bends the progress of the whole four-step round, waits included, not each scaling
  // alone. With t = 0.5 a round lasts 2 seconds.
  node->runAction(RepeatForever::create(EaseBounceInOut::create(
      Sequence::create(DelayTime::create(t), ScaleTo::create(t, s1), DelayTime::create(t), ScaleTo::create(t, s2)))));
}

void Animations::shakeNode(stage::Node* node, float dx, float dy, float t) {
  using namespace stage;
  // The two moves are relative and cancel out, so only a whole round of 2t ends where it began.
  // Stopped halfway, the node stays displaced, and a new shake starts from there.
  node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(t, {dx, dy}), MoveBy::create(t, {-dx, -dy}))));
}

void Animations::shakeNodeEase(stage::Node* node, float dx, float dy, float t) {
  using namespace stage;
  node->runAction(RepeatForever::create(
      EaseExponentialInOut::create(Sequence::create(MoveBy::create(t, {dx, dy}), MoveBy::create(t, {-dx, -dy})))));
}

void Animations::playAnimation(stage::Node* node, int frames, const std::string& prefix, float secondsPerFrame,
                               unsigned repeat, bool reverse) {
  using namespace stage;
  Animation animation = framesFromPattern(prefix, frames, secondsPerFrame, reverse);
  if (animation.pictures.empty()) return;
  node->runAction(Repeat::create(Animate::create(std::move(animation)), repeat));
}

bool Animations::hitsNode(const stage::Node* node, stage::Vec2 layerPoint) const {
  // The box below is measured in the parent's space, so a detached node has nothing to be tested
  // against.
  if (!node || !node->parent()) return false;
  // Through the world and back with today's transforms: the layer's own part cancels out, so
  // the answer depends only on where the touch began in the layer.
  const stage::Vec2 inParent = node->parent()->convertToNodeSpace(convertToWorldSpace(layerPoint));
  // A node shrunk to nothing (the theater keeps its "next" at scale 0) covers no point at all.
  const stage::Rect box = node->boundingBox();
  return box.size.width > 0 && box.size.height > 0 && box.contains(inParent);
}

void Animations::registerTouchListener() {
  auto listener = std::make_shared<stage::TouchListener>();
  listener->swallowTouches = true;
  // These lambdas hold a bare this, so the listener must not be called after the layer is gone.
  listener->onBegan = [this](const stage::Touch& t) { return onTouchBegan(t); };
  listener->onMoved = [this](const stage::Touch& t) { onTouchMoved(t); };
  listener->onEnded = [this](const stage::Touch& t) { onTouchEnded(t); };
  listener->onCancelled = [this](const stage::Touch& t) { onTouchCancelled(t); };
  stage::director().eventDispatcher().addListener(std::move(listener), this);
}

}  // namespace tutu
