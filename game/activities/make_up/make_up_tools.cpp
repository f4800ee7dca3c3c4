// The make-up scene's tools: picking an item arms its tool, the child drags it onto the
// dancer's face, and every move on target fades the new look in by one step until it is
// done. The stones fly to her cheeks on their own. One rule per mode drives it all.
#include <string>

#include "game/activities/make_up/game_play_scene_make_up.h"
#include "game/scene_base/steps.h"
#include "stage/node/sprite.h"
#include "stage/particle/particle_system.h"

namespace tutu {

using namespace make_up;

namespace {
constexpr int kNoHint = 0;
// Tags that let one action be stopped without the others on the same node.
constexpr int kReturnTag = 41;    // a released tool going back to the table
constexpr int kGirlMoveTag = 42;  // the dancer moving to or from the close view

std::string picture(const char* folder, int item) { return folder + std::to_string(item) + ".png"; }

bool overlap(const stage::Node* a, const stage::Node* b) { return a->boundingBox().intersects(b->boundingBox()); }
}  // namespace

// Every tool off the table and no mode armed: a tool on its way back stays disarmed too. A
// tool taken from the hand (a second finger chose something else) stops rubbing with it.
void GamePlaySceneMakeUp::disarmTools() {
  if (rubSoundOn_) stopRubSound();
  toolSparkle_->stop();
  for (stage::Sprite* t : toolNodes_) {
    t->setVisible(false);
    t->stopActionByTag(kReturnTag);
  }
  for (ToolState& s : tools_) s = {};
}

void GamePlaySceneMakeUp::pulse(stage::Node* node) {
  node->stopAllActions();
  node->setScale(1);
  scaleUpDown(node, kPulseSeconds, kPulseUp, kPulseDown);
}

void GamePlaySceneMakeUp::moveGirl(const View& view) {
  girl_->stopActionByTag(kGirlMoveTag);
  girl_
      ->runAction(stage::Spawn::create(stage::MoveTo::create(view.seconds, view.at),
                                       stage::ScaleTo::create(view.seconds, view.scale)))
      ->setTag(kGirlMoveTag);
}

// ---- picking from the grid ----

void GamePlaySceneMakeUp::pickItem(const ModeRule& r, int item) {
  disarmTools();
  playEffect(make_up_assets::buttonSound);
  gridFunOut();
  buttonsTimeline_.gotoFrameAndPause(kButtonsRestFrame);
  cameraButton()->stopAllActions();
  cameraButton()->setScale(1);

  for (const LayerLoad& load : r.loads) {
    if (!load.layer) continue;
    stage::Sprite* l = layer(load.layer);
    if (load.folder) l->setPicture(picture(load.folder, item));
    l->setOpacity(load.opacity);
  }
  stage::Sprite* t = tool(r);
  if (r.toolFolder) t->setPicture(picture(r.toolFolder, item));
  t->setVisible(true);
  pulse(t);
  state(r.mode).enabled = true;
}

void GamePlaySceneMakeUp::pickStone(int item) {
  using namespace stage;
  disarmTools();
  gridFunOut();
  playEffect(make_up_assets::buttonSound);
  categoryLock_ = true;
  const std::string stone = picture(make_up_assets::stones, item);
  selecstones_->setPicture(stone);
  selecstones_->setVisible(true);
  pulseCamera();
  buttonsTimeline_.gotoFrameAndPause(kButtonsRestFrame);

  Steps flight;
  flight.push_back(MoveTo::create(timing::stoneFlight, kStoneLanding));
  call(flight, [this, stone] {
    shineStar_->start();
    playEffect(make_up_assets::stoneVoice);
    playEffect(make_up_assets::stoneJingle);
    for (const char* side : {"rightStone", "leftStone"}) {
      layer(side)->setPicture(stone);
      layer(side)->setVisible(true);
    }
    selecstones_->setVisible(false);
    selecstones_->setPosition(kStoneRest);
    categoryLock_ = false;
  });
  selecstones_->runAction(sequence(std::move(flight)));

  Steps joy;
  wait(joy, timing::beforeLaugh);
  call(joy, [this] { girlTimeline_.play(anim::laugh, false); });
  wait(joy, timing::reaction);
  call(joy, [this] {
    girlTimeline_.play(anim::idle, true);
    buttonsTimeline_.play(anim::buttonsInvite, true);
  });
  girl_->runAction(sequence(std::move(joy)));
}

// ---- holding, rubbing, letting go ----

void GamePlaySceneMakeUp::pickUp(const ModeRule& r) {
  playEffect(make_up_assets::buttonSound);
  hints_.gotoFrameAndPause(kNoHint);
  moveGirl(kCloseView);
  if (r.closesEyes) girlTimeline_.gotoFrameAndPause(kEyesClosedFrame);
  stage::Sprite* t = tool(r);
  t->stopAllActions();
  t->setScale(1);
  state(r.mode).grabbed = true;
  hints_.play(r.hint, false);
}

bool GamePlaySceneMakeUp::onTarget(const ModeRule& r) const {
  const stage::Sprite* t = tool(r);
  for (const char* target : r.targets)
    if (target && overlap(t, targetArea(target))) return true;
  return false;
}

void GamePlaySceneMakeUp::drag(const ModeRule& r, stage::Vec2 layerPoint, stage::Vec2 location) {
  stage::Sprite* t = tool(r);
  t->setPosition(t->parent()->convertToNodeSpace(location));
  toolSparkle_->setPosition(layerPoint);
  sparkleOff();
  if (!onTarget(r)) return;

  hints_.gotoFrameAndPause(kNoHint);
  startRubSound(r.rubSound);
  if (!toolSparkle_->isActive()) toolSparkle_->start();
  if (layer(r.counter)->opacity() > kDoneAbove) {
    finish(r);
    return;
  }
  for (const LayerChange& step : r.perStep)
    if (step.layer) layer(step.layer)->setOpacity(layer(step.layer)->opacity() + step.value);
}

void GamePlaySceneMakeUp::finish(const ModeRule& r) {
  stopRubSound();
  for (const LayerChange& done : r.finished)
    if (done.layer) layer(done.layer)->setOpacity(done.value);
  toolSparkle_->stop();
  shineStar_->start();
  state(r.mode) = {};

  // The tool goes back and leaves the table; the dancer then shows off her new look.
  using namespace stage;
  Steps away;
  call(away, [this] { playEffect(make_up_assets::stars); });
  away.push_back(MoveTo::create(timing::toolReturn, r.home));
  call(away, [this] { playEffect(make_up_assets::toolAway); });
  away.push_back(Hide::create());
  tool(r)->runAction(sequence(std::move(away)))->setTag(kReturnTag);

  Steps show;
  wait(show, timing::toolReturn);
  const auto speak = [this, &r] {
    playEffect(r.voice);
    playEffect(r.jingle);
  };
  if (r.finale == Finale::EyesWaitThenSpeak) {
    wait(show, timing::beforeVoice);
    call(show, [this, speak] {
      speak();
      girlTimeline_.play(anim::dance, false);
    });
  } else {
    call(show, speak);
    wait(show, timing::beforeVoice);
    call(show, [this] {
      playEffect(make_up_assets::lovely);
      girlTimeline_.play(anim::dance, false);
    });
  }
  wait(show, timing::reaction);
  call(show, [this] {
    girlTimeline_.play(anim::idle, true);
    buttonsTimeline_.play(anim::buttonsInvite, true);
    categoryLock_ = false;
    pulseCamera();
  });
  girl_->runAction(sequence(std::move(show)));
}

void GamePlaySceneMakeUp::release(const ModeRule& r) {
  using namespace stage;
  stopRubSound();
  state(r.mode) = {};
  toolSparkle_->stop();
  if (r.closesEyes) girlTimeline_.play(anim::idle, true);
  stage::Sprite* t = tool(r);
  Steps steps;
  steps.push_back(MoveTo::create(timing::toolReturn, r.home));
  wait(steps, timing::toolRests);
  call(steps, [this, t, mode = r.mode] {
    // Its own sequence is still running here, so the pulse is only added, not restarted.
    scaleUpDown(t, kPulseSeconds, kPulseUp, kPulseDown);
    state(mode).enabled = true;
  });
  t->runAction(sequence(std::move(steps)))->setTag(kReturnTag);
}

void GamePlaySceneMakeUp::startRubSound(const char* file) {
  if (rubSoundOn_) return;
  rubSoundOn_ = true;
  playEffect(file, true);
}

void GamePlaySceneMakeUp::stopRubSound() {
  stopAllEffect();
  rubSoundOn_ = false;
}

}  // namespace tutu
