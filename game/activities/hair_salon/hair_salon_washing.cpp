// The washing half of the salon: the tool bar, the five tools walked from their table, and
// the germs that come after the comb.
#include <memory>
#include <string>

#include "game/activities/hair_salon/game_play_scene_hair_salon.h"
#include "game/scene_base/steps.h"
#include "stage/particle/particle_system.h"

namespace tutu {

using namespace hair_salon;

namespace {
// Carries a tool from its bar button to its finish, and then runs the germ screen that leads to
// the style bar. Pressing a button brings the tool in, picking it up and dragging it over the head
// changes layer opacities step by step, and reaching the goal retires it and opens the next
// button. What differs between tools comes from the WashingTool entry passed along, which the
// delayed steps keep by reference, so it has to outlive them. Letting go early sends the tool home
// with its progress kept in the layers.
constexpr const char* kHintAnimation = "handArrowMove1";
// Tags the return of a released tool: picking it up again at once cancels the return, so its
// idle loop never starts while it is in the hand.
constexpr int kReturnTag = 41;
// Tags the turn a tool makes as it is picked up: a release or a finish before it has ended
// stops it, and the tool turns back to straight from wherever the turn had got to.
constexpr int kPickTurnTag = 42;
// Time the folded towel takes to leave once the one in the hand has landed.
constexpr double kFoldedTowelSeconds = 0.5;
// Used twice: before the germs start to move, and between the last germ's end and the style bar's
// entrance.
constexpr double kGermsWakeUp = 1.0;
constexpr double kStyleBarArrives = 1.4;
// Indexed like germ_, so the fourth germ gets the last sound.
constexpr std::array<const char*, 4> kGermSounds = {hair_salon_assets::germKilled1, hair_salon_assets::germKilled2,
                                                    hair_salon_assets::germKilled1, hair_salon_assets::germKilled};

// Stops the pick-up turn at the moment it is called, while the steps are still being collected;
// the turn back runs later, as a step of the sequence. Without the stop, both turns could work on
// the rotation at once.
std::unique_ptr<stage::FiniteTimeAction> turnBack(stage::Node* tool) {
  tool->stopActionByTag(kPickTurnTag);
  return stage::RotateTo::create(kTurnSeconds, 0);
}
}  // namespace

// Starts the button's own animation and makes it answer: button 2 plays "ani2" and sets slot 1.
void GamePlaySceneHairSalon::enableBarButton(int button) {
  toolBarTimeline_.play("ani" + std::to_string(button), true);
  barButtonEnabled_[static_cast<std::size_t>(button - 1)] = true;
}

void GamePlaySceneHairSalon::pressBarButton(const WashingTool& tool) {
  playEffect(hair_salon_assets::buttonSound);
  // Cleared at once and not when the tool arrives, so a second tap cannot start the entry again.
  barButtonEnabled_[static_cast<std::size_t>(tool.barButton - 1)] = false;
  toolBarTimeline_.gotoFrameAndPause(tool.barFrame);
  Steps steps;
  call(steps, [this, &tool] { salonTimeline_.play(tool.entry, false); });
  wait(steps, kToolArrivalSeconds);
  call(steps, [this, &tool] {
    salonTimeline_.play(tool.idle, true);
    // Only now can the tool be picked up, after its entry has had kToolArrivalSeconds to play.
    state(tool.tool).enabled = true;
    playEffect(tool.voice);
  });
  runAction(sequence(std::move(steps)));
}

void GamePlaySceneHairSalon::pickUp(const WashingTool& tool) {
  playEffect(tool.pickSound);
  // Stops the idle loop, which runs on the same timeline.
  salonTimeline_.gotoFrameAndPause(tool.restFrame);
  state(tool.tool).grabbed = true;
  hintTimeline_.play(kHintAnimation, true);
  const ToolNodes& n = nodes(tool.tool);
  // Cancels all that is left of the return, including the steps that would restart the idle loop.
  n.dragged->stopActionByTag(kReturnTag);
  if (tool.pickTurn != 0) {
    n.dragged->setRotation(0);  // from its rest pose, even when its return was cut short
    n.dragged->runAction(stage::RotateBy::create(kTurnSeconds, tool.pickTurn))->setTag(kPickTurnTag);
  }
  // Some tools change nodes when picked up: the one on show is hidden and the other follows the
  // finger.
  if (n.dragged != n.picked) {
    n.dragged->setVisible(true);
    n.picked->setVisible(false);
  }
}

void GamePlaySceneHairSalon::drag(const WashingTool& tool, const stage::Touch& touch, stage::Vec2 p) {
  stage::Node* dragged = nodes(tool.tool).dragged;
  // The touch location has to be turned into the parent's space, since a node's position is
  // relative to its parent.
  dragged->setPosition(dragged->parent()->convertToNodeSpace(touch.location));
  sparkleOff();
  // The finger has to be over the head, not the tool's picture.
  if (hitsNode(headDummy_, p)) rubStep(tool);
}

void GamePlaySceneHairSalon::rubStep(const WashingTool& tool) {
  hintTimeline_.gotoFrameAndPause(0);
  // Drags arrive as many small moves; the flag starts the loops once per rub and not once per
  // move.
  if (!rubSoundOn_) {
    rubSoundOn_ = true;
    for (const char* loop : tool.loops)
      if (loop) playEffect(loop, true);
  }
  for (const char* name : tool.rubEffects)
    if (stage::ParticleSystem* particles = name ? effect(name) : nullptr; particles && !particles->isActive())
      particles->start();
  // Tested before this move's change is added, so the move that reaches the goal does not finish
  // the tool; the next one over the head does.
  if (tool.progress.done(opacityOf(tool.progress.layer))) {
    finishStep(tool);
    return;
  }
  for (const LayerValue& change : tool.perStep) addOpacity(change.layer, change.value);
  // A threshold of 0 means the tool leaves the drips alone.
  if (tool.dripsStopBelow && opacityOf(HairLayer::Damp) < tool.dripsStopBelow) effect("watterFall")->stop();
}

void GamePlaySceneHairSalon::finishStep(const WashingTool& tool) {
  // Comes first so that it silences the rubbing loops but not the completion sound started below.
  stopAllEffect();
  rubSoundOn_ = false;
  // Sets exact values, so steps that overshot or fell short do not carry over into the next tool.
  for (const LayerValue& final : tool.finalValues) setOpacity(final.layer, final.value);
  for (const char* name : tool.finishStops)
    if (name) effect(name)->stop();
  if (tool.finishStarts) effect(tool.finishStarts)->start();
  if (tool.completionSound) playEffect(hair_salon_assets::completion);
  effect("shineStars")->start();
  // Clears enabled and grabbed while the finger is still down. The touch's end then skips
  // release(), so effects that should stop here have to be listed in finishStops.
  state(tool.tool) = {};
  runFinishSequence(tool);
}

void GamePlaySceneHairSalon::runFinishSequence(const WashingTool& tool) {
  using namespace stage;
  const Finish& f = tool.finish;
  const ToolNodes& n = nodes(tool.tool);
  Steps steps;
  call(steps, [this, &f] {
    playEffect(hair_salon_assets::stars);
    if (f.voice) playEffect(f.voice);
  });
  // Tools picked up without a turn have nothing to undo.
  if (tool.pickTurn != 0) steps.push_back(turnBack(n.dragged));
  steps.push_back(MoveTo::create(f.flySeconds, f.flyTo));
  if (n.dragged != n.picked) {
    // The towel in the hand lands, and the folded towel leaves in its place.
    wait(steps, f.settle);
    steps.push_back(Hide::create());
    call(steps, [picked = n.picked, away = f.trayAway] {
      picked->setVisible(true);
      picked->runAction(MoveTo::create(kFoldedTowelSeconds, away));
    });
  }
  call(steps, [this, &f] {
    react(f.girlReacts, f.girlMReacts, false);
    playEffect(f.expression);
  });
  wait(steps, kReactionSeconds);
  // girlM_ is sent on to the after-loop only if she reacted; otherwise null leaves her as she was.
  call(steps, [this, &f] { react(f.girlAfter, f.girlMReacts ? f.girlAfter : nullptr, true); });
  // A button number of 0 marks the tool that ends the washing, and the germs follow in place of a
  // next button.
  if (f.enablesButton) {
    call(steps, [this, &f] { enableBarButton(f.enablesButton); });
  } else {
    call(steps, [this] {
      salonTimeline_.play("germsScreenCome", false);
      germs_->setVisible(true);
    });
    wait(steps, kGermsWakeUp);
    call(steps, [this] {
      // Quick fingers may have tapped every germ away already: the lens stays gone.
      if (germsKilled_ >= 4) return;
      germsTimeline_.play("ani1", true);
      germs_->setVisible(true);
    });
  }
  n.dragged->runAction(sequence(std::move(steps)));
}

// Unlike finishStep(), it leaves the tool enabled and the layers as they are, so the child can
// pick it up and go on from the same point.
void GamePlaySceneHairSalon::release(const WashingTool& tool) {
  using namespace stage;
  state(tool.tool).grabbed = false;
  rubSoundOn_ = false;
  stopAllEffect();
  for (const char* name : tool.rubEffects)
    if (name) effect(name)->stop();
  hintTimeline_.gotoFrameAndPause(0);
  const ToolNodes& n = nodes(tool.tool);
  Steps steps;
  if (tool.pickTurn != 0) steps.push_back(turnBack(n.dragged));
  steps.push_back(MoveTo::create(kReturnSeconds, tool.home));
  if (n.dragged != n.picked) {
    // The swap back waits for the flight home, so the two nodes are not shown together on the way.
    steps.push_back(Hide::create());
    call(steps, [picked = n.picked] { picked->setVisible(true); });
  }
  wait(steps, kReturnSeconds);
  call(steps, [this, &tool] { salonTimeline_.play(tool.idle, true); });
  n.dragged->runAction(sequence(std::move(steps)))->setTag(kReturnTag);
}

// ---- the germs ----

void GamePlaySceneHairSalon::tapGerms(stage::Vec2 p) {
  // No early exit: germs that overlap under one finger all go, and each adds to the count.
  for (std::size_t i = 0; i < germ_.size(); ++i) {
    stage::Node* germ = germ_[i];
    if (!germ->isVisible() || !hitsNode(germ, p)) continue;
    playEffect(kGermSounds[i]);
    germ->setOpacity(0);
    germ->setScale(0);
    germ->setVisible(false);
    ++germsKilled_;
  }
  // Goes on only in the touch that brings the count to 4. It is then set to 5, so later touches
  // return here.
  if (germsKilled_ != 4) return;
  germsKilled_ = 5;  // the screen goes once
  germsTimeline_.gotoFrameAndPause(0);
  germs_->setVisible(false);
  Steps steps;
  call(steps, [this] {
    startCompletionBurst();
    playEffect(hair_salon_assets::completion);
    salonTimeline_.play("germScreenGo", false);
  });
  wait(steps, kGermsWakeUp);
  call(steps, [this] { styleBarTimeline_.play("coming", false); });
  wait(steps, kStyleBarArrives);
  runAction(sequence(std::move(steps)));
}

// ---- progress layers ----

int GamePlaySceneHairSalon::opacityOf(HairLayer layer) const {
  // The first node stands for the whole layer, and a layer without nodes reads as 0.
  const auto& nodes = layers_[static_cast<std::size_t>(layer)];
  return nodes.empty() ? 0 : nodes.front()->opacity();
}

void GamePlaySceneHairSalon::setOpacity(HairLayer layer, int opacity) const {
  for (stage::Node* node : layers_[static_cast<std::size_t>(layer)]) node->setOpacity(opacity);
}

// Adds to each node's own opacity, so nodes that start apart are not levelled as setOpacity()
// would do.
void GamePlaySceneHairSalon::addOpacity(HairLayer layer, int delta) const {
  for (stage::Node* node : layers_[static_cast<std::size_t>(layer)]) node->setOpacity(node->opacity() + delta);
}

}  // namespace tutu
