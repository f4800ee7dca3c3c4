// The spa scene: set-up, the intro, and the treatment walked from the plan's tables.
#include "game/activities/spa/game_play_scene_spa.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/activities/spa/face_layers.h"
#include "game/scene_base/steps.h"
#include "stage/action/actions.h"
#include "stage/action/composite.h"
#include "stage/particle/particle_system.h"

namespace tutu {

using namespace spa;

namespace {
constexpr stage::Vec2 kSoundButtonAt{40, 490};
constexpr stage::Vec2 kCrossAt{990, 600};
constexpr stage::Vec2 kSaveAt{990, 70};
// Animation names are matched as text against the timelines bound in findNodes, so a changed
// spelling here needs the same change in the layout.
constexpr const char* kHintAnimation = "handArrowMove1";
constexpr const char* kCurtainsAnimation = "curtainsAni";
constexpr const char* kBarArrives = "coming";
constexpr const char* kBreathing = "breathing";
constexpr const char* kExpress = "express";
constexpr const char* kShowerOnFace = "showerMove";
constexpr const char* kSteamerOnFace = "steamerMove";
// Names of children of the face bone. findNodes requires all three, which is why clearFace can use
// them without a null check.
constexpr const char* kFoam = "foam";
constexpr const char* kWaterDrops = "waterDrops";
constexpr const char* kMask = "mask";
constexpr float kShakeX = 10, kShakeY = 5, kShakeSeconds = 0.5f;
// Tags the return of a released tool, so picking it up again at once cancels the return.
constexpr int kReturnTag = 31;

// Builds the names of numbered nodes and animations, which count from 1: numbered("btn", 1) gives
// "btn1".
std::string numbered(const char* name, int i) { return name + std::to_string(i); }

bool overlap(const stage::Node* a, const stage::Node* b) { return a->boundingBox().intersects(b->boundingBox()); }

// pickUp and release both ask this, so a hint started for a tool is also stopped for it when the
// tool is let go.
bool showsHint(Handling h) { return h == Handling::RubToFull || h == Handling::Shower || h == Handling::Towel; }
bool aimsAtPimples(Handling h) { return h == Handling::Tweezers || h == Handling::Lotion; }

}  // namespace

GamePlaySceneSpa::GamePlaySceneSpa()
    : ActivityFrame({.id = SceneId::Spa,
                     .layerName = "GamePlaySceneSpa",
                     .owner = "spa",
                     .soundButtonAt = kSoundButtonAt,
                     .layout = spa_assets::layout,
                     .completionBurst = spa_assets::completionBurst}) {}
GamePlaySceneSpa::~GamePlaySceneSpa() = default;

// Returns null when the bone has no child of that name. The rubbing code dereferences the result
// directly, so a faceLayer named in the plan for a rubbed or rinsing tool must exist on the bone.
stage::Node* GamePlaySceneSpa::faceLayer(const char* name) const {
  return faceBone_ ? faceBone_->getChildByName(name) : nullptr;
}

// The order matters: initFrame has to succeed before findNodes searches the layout root, and the
// picture setup takes shineStars_ and stepBar_, which findNodes fills in.
bool GamePlaySceneSpa::init() {
  if (!initFrame() || !findNodes()) return false;

  PhotoSetup setup;
  setup.hiddenForPicture = {shineStars_, stepBar_};
  setup.crossAt = kCrossAt;
  setup.saveAt = kSaveAt;
  stage::Node* root = layoutRoot();
  setControls(rig_.need(root, "next"), rig_.need(root, "home"), rig_.need(root, "camera"), std::move(setup));
  return rig_.complete();
}

bool GamePlaySceneSpa::findNodes() {
  stage::Node* root = layoutRoot();
  shineStars_ = rig_.need<stage::ParticleSystem>(root, "shineStars");
  bubbles_ = rig_.need<stage::ParticleSystem>(root, "bubbles");
  girl_ = rig_.need(root, "girl");
  faceBone_ = girl_ ? rig_.need(girl_, kFaceBonePath) : nullptr;
  // Stops early because the lines below dereference these three pointers. The remaining lookups
  // can wait for the single check after the timelines.
  if (!shineStars_ || !bubbles_ || !faceBone_) return rig_.complete();
  shineStars_->stop();
  bubbles_->stop();
  // The results are dropped on purpose: the lookups only make a missing layer count against
  // rig_.complete().
  for (const char* layer : {kFoam, kWaterDrops, kMask}) rig_.need(faceBone_, layer);
  waterDrops_ = faceLayer(kWaterDrops);

  stepBar_ = rig_.need(root, "btns");
  for (int i = 1; i <= kStepButtonCount; ++i)
    stepButtons_[static_cast<std::size_t>(i - 1)] = rig_.need(stepBar_, numbered("btn", i));
  curtains_ = rig_.need(root, "curtains");
  hint_ = rig_.need(root, "indication");
  headDummy_ = rig_.need(root, "headDummy");
  // A plan entry may give the same name for the tray and the hand. Both pointers are then equal,
  // and pickUp, release and finish skip swapping one node for the other.
  for (const ToolUse& u : kTreatmentPlan)
    toolNodes_[index(u.tool)] = {rig_.need(root, u.trayNode), rig_.need(root, u.heldNode)};
  for (int i = 1; i <= kPimpleCount; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    dummies_[k] = rig_.need(root, numbered("dummy", i));
    circles_[k] = rig_.need(root, numbered("circle", i));
    pimples_[k] = rig_.need(faceBone_, numbered("pimple", i));
    // Each pimple has a mark named after it, so "pimple3" goes with "pimple3_0". The mark stays
    // hidden until the pimple is plucked.
    marks_[k] = rig_.need(faceBone_, numbered("pimple", i) + "_0");
    oils_[k] = rig_.need(faceBone_, numbered("oil", i));
  }
  spaTimeline_ = rig_.timeline(root, spa_assets::layout);
  girlTimeline_ = rig_.timeline(girl_, spa_assets::girl);
  curtainsTimeline_ = rig_.timeline(curtains_, spa_assets::curtains);
  barTimeline_ = rig_.timeline(stepBar_, spa_assets::stepBar);
  hintTimeline_ = rig_.timeline(hint_, spa_assets::hint);
  if (!rig_.complete()) return false;

  // The oil spots are visible but fully transparent from the start, so spreadLotion only has to
  // raise their opacity to make them appear.
  for (std::size_t k = 0; k < kPimpleCount; ++k) {
    oils_[k]->setOpacity(0);
    oils_[k]->setVisible(true);
    circles_[k]->setVisible(false);
  }
  return true;
}

void GamePlaySceneSpa::onEnter() {
  enterFrame();
  clearFace();
  loadAd::onEnter();
}

void GamePlaySceneSpa::clearFace() {
  for (const char* layer : {kFoam, kWaterDrops, kMask}) faceLayer(layer)->setOpacity(0);
  for (stage::Node* mark : marks_) mark->setVisible(false);
  nodes(Tool::LotionBrush).held->setVisible(false);
}

// Breathing and the curtains loop while the bar's arrival plays once. Button 1 is enabled only
// after timing::barArrives, so it cannot be pressed while the bar is still coming in.
void GamePlaySceneSpa::onEnterTransitionDidFinish() {
  ActivityFrame::onEnterTransitionDidFinish();
  Steps intro;
  wait(intro, timing::introWait);
  call(intro, [this] {
    curtainsTimeline_.play(kCurtainsAnimation, true);
    girlTimeline_.play(kBreathing, true);
    barTimeline_.play(kBarArrives, false);
  });
  wait(intro, timing::barArrives);
  call(intro, [this] { enableStep(1); });
  runAction(sequence(std::move(intro)));
}

// ---- touches ----

bool GamePlaySceneSpa::holdsTool() const {
  return std::any_of(tools_.begin(), tools_.end(), [](const ToolState& t) { return t.grabbed; });
}

bool GamePlaySceneSpa::playTouchBegan(stage::Vec2 p) {
  // In treatment order: each tool's step button, then the tool itself.
  for (const ToolUse& u : kTreatmentPlan) {
    // Some tools have no step button: stepButtonFor then gives null and only the tool itself is
    // tested. pressStepButton disables the button at once, so a later plan entry that shares it
    // does not answer the same touch.
    if (const StepButton* b = stepButtonFor(u.tool);
        b && stepAnswers(*b) && hitsNode(stepButtons_[static_cast<std::size_t>(b->button - 1)], p))
      pressStepButton(*b);
    // A tool whose button was just pressed is not enabled until its arrival has played, so the
    // press does not also pick it up.
    if (!state(u.tool).enabled || !hitsNode(nodes(u.tool).tray, p)) continue;
    if (u.handling == Handling::Tap)
      tapSteamer();
    else
      pickUp(u);
  }
  return true;
}

// The held node is placed in its parent's own space, while rub gets the layer point for its hit
// tests. The node moves first, since pluck and spreadLotion test where the tool itself now is.
void GamePlaySceneSpa::playTouchMoved(const stage::Touch& touch, stage::Vec2 p) {
  for (const ToolUse& u : kTreatmentPlan) {
    const ToolState& s = state(u.tool);
    if (!s.enabled || !s.grabbed) continue;
    stage::Node* held = nodes(u.tool).held;
    held->setPosition(held->parent()->convertToNodeSpace(touch.location));
    sparkleOff();
    rub(u, p);
  }
}

// A tool whose work ended during the drag has already had its state cleared, so it is skipped here
// and its finishing sequence is not joined by a second trip home.
void GamePlaySceneSpa::playTouchEnded() {
  for (const ToolUse& u : kTreatmentPlan)
    if (state(u.tool).grabbed) release(u);
}

// ---- step buttons and pick-ups ----

bool GamePlaySceneSpa::stepAnswers(const StepButton& b) const {
  // A button can serve several tools, told apart by rinse phase. An entry with phase 0 answers in
  // either case; one with phase 2 stays silent while rinsePhase_ is 1, even if the button is
  // enabled.
  return stepEnabled_[static_cast<std::size_t>(b.button - 1)] && (b.rinsePhase == 0 || b.rinsePhase == rinsePhase_);
}

void GamePlaySceneSpa::enableStep(int button) {
  barTimeline_.play(numbered("ani", button), true);
  stepEnabled_[static_cast<std::size_t>(button - 1)] = true;
}

// The button goes dead before the arrival starts, so a second press cannot start it twice. The
// tool becomes usable only when the arrival is over and its idle loop begins. The callback keeps u
// by reference, so the plan entry must outlive the sequence.
void GamePlaySceneSpa::pressStepButton(const StepButton& b) {
  playEffect(spa_assets::buttonSound);
  stepEnabled_[static_cast<std::size_t>(b.button - 1)] = false;
  barTimeline_.gotoFrameAndPause(b.barFrame);
  const ToolUse& u = use(b.tool);
  Steps steps;
  call(steps, [this, arrival = b.arrival] { playTool(arrival, false); });
  wait(steps, kToolArrivalSeconds);
  call(steps, [this, &u, voice = b.voice] {
    playTool(u.idle, true);
    state(u.tool).enabled = true;
    if (voice) playEffect(voice);
  });
  runAction(sequence(std::move(steps)));
}

void GamePlaySceneSpa::pickUp(const ToolUse& u) {
  playEffect(spa_assets::buttonSound);
  spaTimeline_.gotoFrameAndPause(u.heldFrame);
  state(u.tool).grabbed = true;
  const ToolNodes& n = nodes(u.tool);
  // A return still under way would go on moving the node against the finger and, for a tool with a
  // separate tray node, hide it in the child's hand.
  n.held->stopActionByTag(kReturnTag);
  if (n.held != n.tray) {
    n.held->setVisible(true);
    n.tray->setVisible(false);
  }
  if (showsHint(u.handling)) hintTimeline_.play(kHintAnimation, true);
  // Only the spots still to be treated are circled: tweezers go by pimpleRemoved_, the lotion
  // brush by oilDone_.
  if (u.handling == Handling::Tweezers) showCircles(pimpleRemoved_);
  if (u.handling == Handling::Lotion) showCircles(oilDone_);
}

// The steamer is tapped, not dragged, so it never becomes grabbed. Disabling it here keeps a
// second tap from starting the sequence again.
void GamePlaySceneSpa::tapSteamer() {
  const ToolUse& u = use(Tool::Steamer);
  playEffect(spa_assets::buttonSound);
  spaTimeline_.gotoFrameAndPause(u.heldFrame);
  state(Tool::Steamer).enabled = false;
  playTool(kSteamerOnFace, false);
  runSteamerSequence();
}

// ---- rubbing ----

void GamePlaySceneSpa::rub(const ToolUse& u, stage::Vec2 location) {
  // There is no default case, so a compiler that checks switches over enums can point out a new
  // Handling that is not dealt with. Tap does nothing, as tapSteamer has done its work at touch
  // time.
  switch (u.handling) {
    case Handling::RubToFull:
      return rubToFull(u, location);
    case Handling::Shower:
      return showerOnFace(u, location);
    case Handling::Towel:
      return dry(u, location);
    case Handling::Tweezers:
      return pluck();
    case Handling::Lotion:
      return spreadLotion();
    case Handling::Tap:
      return;
  }
}

// Each move on the face adds one step of opacity. From 0 the layer climbs to kFullAbove + 1, and
// the next move sets it to 255 and ends the step. Progress lives in the layer's opacity, so
// letting go and picking the tool up again continues where the child stopped.
void GamePlaySceneSpa::rubToFull(const ToolUse& u, stage::Vec2 location) {
  // Off the face nothing changes; the rub sound and the bubbles go on until release.
  if (!hitsNode(headDummy_, location)) return;
  hintTimeline_.gotoFrameAndPause(0);
  startRubSound(u.rubSound);
  if (!bubbles_->isActive()) bubbles_->start();
  stage::Node* layer = faceLayer(u.faceLayer);
  if (layer->opacity() <= kFullAbove) {
    layer->setOpacity(layer->opacity() + 1);
    return;
  }
  // The loop is stopped before the completion sound starts, because stopRubSound silences every
  // effect and would cut that sound off too.
  stopRubSound();
  layer->setOpacity(255);
  bubbles_->stop();
  playEffect(spa_assets::completion);
  shineStars_->start();
  // Clearing the state before finish takes the tool out of the hand: further moves and the end of
  // the touch pass it by while it travels home.
  state(u.tool) = {};
  finish(u.tool);
}

// One touch of the face is enough. The state is cleared at once, so the rinse starts once and runs
// by itself, whether or not the finger stays down.
void GamePlaySceneSpa::showerOnFace(const ToolUse& u, stage::Vec2 location) {
  if (!hitsNode(headDummy_, location)) return;
  hintTimeline_.gotoFrameAndPause(0);
  state(u.tool) = {};
  playTool(kShowerOnFace, false);
  playEffect(spa_assets::shower, true);
  runShowerSequence(u);
}

// The reverse of rubToFull: each move takes one step of opacity off the drops. They sink to
// kDryBelow - 1, and the next move sets them to 0 and ends the step.
void GamePlaySceneSpa::dry(const ToolUse& u, stage::Vec2 location) {
  if (!hitsNode(headDummy_, location)) return;
  startRubSound(u.rubSound);
  hintTimeline_.gotoFrameAndPause(0);
  if (waterDrops_->opacity() >= kDryBelow) {
    waterDrops_->setOpacity(waterDrops_->opacity() - 1);
    return;
  }
  stopRubSound();
  waterDrops_->setOpacity(0);
  shineStars_->start();
  state(u.tool) = {};
  finish(u.tool);
}

// Takes at most one pimple per pick-up, the lowest-numbered one under the tweezers. Clearing the
// state empties the hand, and runPluckSequence enables the tweezers again if pimples are left. The
// removed flag is set before the sequence runs, so its test for the last pimple already counts
// this one.
void GamePlaySceneSpa::pluck() {
  const stage::Node* tweezers = nodes(Tool::Tweezers).held;
  for (int i = 0; i < kPimpleCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (pimpleRemoved_[k] || !overlap(dummies_[k], tweezers)) continue;
    hideCircles();
    state(Tool::Tweezers) = {};
    pimpleRemoved_[k] = true;
    runPluckSequence(i + 1);
    return;
  }
}

// One move can feed several spots, as every spot under the brush gains a step. With one full and
// one half-done spot under it, stillRubbing is true and the loop keeps playing; with only full
// spots it stops.
void GamePlaySceneSpa::spreadLotion() {
  const stage::Node* brush = nodes(Tool::LotionBrush).held;
  bool onSpot = false, stillRubbing = false;
  for (std::size_t k = 0; k < kPimpleCount; ++k) {
    if (!overlap(dummies_[k], brush)) continue;
    onSpot = true;
    // A spot already done is treated alike: it stays full.
    if (oils_[k]->opacity() <= kFullAbove) {
      oils_[k]->setOpacity(oils_[k]->opacity() + 1);
      stillRubbing = true;
    } else {
      oils_[k]->setOpacity(255);
      oilDone_[k] = true;
      circles_[k]->setVisible(false);
    }
  }
  // The rub sound goes on while any spot under the brush still takes lotion, so a brush
  // that also grazes a finished spot does not cut its own loop on every step.
  if (stillRubbing)
    startRubSound(use(Tool::LotionBrush).rubSound);
  else if (onSpot && rubSoundOn_)
    stopRubSound();
  if (!std::all_of(oilDone_.begin(), oilDone_.end(), [](bool done) { return done; })) return;
  // The marks vanish while the lotion covers them, so nothing is left underneath when the steamer
  // later fades the oil away.
  for (stage::Node* mark : marks_) mark->setOpacity(0);
  shineStars_->start();
  playEffect(spa_assets::completion);
  playEffect(spa_assets::expression4);
  state(Tool::LotionBrush) = {};
  finish(Tool::LotionBrush);
}

// Only grabbed is cleared. The tool stays enabled, so the child can pick it up again and go on,
// even while it is on its way home.
void GamePlaySceneSpa::release(const ToolUse& u) {
  using namespace stage;
  state(u.tool).grabbed = false;
  // Stopping the rub sound silences all effects, so this is done only for tools that have one.
  if (u.rubSound) stopRubSound();
  if (u.handling == Handling::RubToFull) bubbles_->stop();
  if (showsHint(u.handling)) hintTimeline_.gotoFrameAndPause(0);
  if (aimsAtPimples(u.handling)) hideCircles();
  const ToolNodes& n = nodes(u.tool);
  Steps steps;
  steps.push_back(MoveTo::create(kReturnSeconds, u.home));
  if (n.held != n.tray) {
    steps.push_back(Hide::create());
    call(steps, [tray = n.tray] { tray->setVisible(true); });
  }
  // The lotion brush goes straight back into its jar.
  if (u.handling != Handling::Lotion) wait(steps, kReturnSeconds);
  call(steps, [this, idle = u.idle] { playTool(idle, true); });
  // The tag is what lets pickUp cancel this return without touching other actions on the node.
  n.held->runAction(sequence(std::move(steps)))->setTag(kReturnTag);
}

// ---- the timed sequences ----

void GamePlaySceneSpa::finish(Tool tool) {
  using namespace stage;
  // rubToFull, dry and spreadLotion end here. The lookup is dereferenced directly, so a tool
  // handled by any of them needs its Finish entry.
  const Finish& f = *finishFor(tool);
  const ToolUse& u = use(tool);
  const ToolNodes& n = nodes(tool);
  Steps steps;
  call(steps, [this, voice = f.voice] {
    playEffect(spa_assets::stars);
    if (voice) playEffect(voice);
  });
  steps.push_back(MoveTo::create(kReturnSeconds, u.home));
  wait(steps, kReturnSeconds);
  if (n.held != n.tray) {
    steps.push_back(Hide::create());
    call(steps, [tray = n.tray] { tray->setVisible(true); });
  }
  call(steps, [this, departure = f.departure] { playTool(departure, false); });
  // The dancer's expression plays once and gives way to breathing after waitAfter. Without a
  // reaction the same wait still holds back the next step.
  if (f.reaction) {
    call(steps, [this, reaction = f.reaction] {
      girlTimeline_.play(kExpress, false);
      playEffect(reaction);
    });
    wait(steps, f.waitAfter);
    call(steps, [this] { girlTimeline_.play(kBreathing, true); });
  } else {
    wait(steps, f.waitAfter);
  }
  if (f.enablesStep) {
    // The phase is set together with enabling the button, so the press already finds the right
    // tool behind it. A rinsePhase of 0 leaves the current phase alone.
    call(steps, [this, &f] {
      if (f.rinsePhase) rinsePhase_ = f.rinsePhase;
      enableStep(f.enablesStep);
    });
  }
  // The tweezers come without a button press: they are enabled directly once their arrival has had
  // its time.
  if (f.bringsTweezers) {
    const ToolUse& tweezers = use(Tool::Tweezers);
    call(steps, [this] { playTool("removerCome", false); });
    wait(steps, timing::tweezersArrive);
    call(steps, [this, idle = tweezers.idle] {
      playTool(idle, true);
      state(Tool::Tweezers).enabled = true;
    });
  }
  n.held->runAction(sequence(std::move(steps)));
}

// The fades run on their own nodes, alongside the waits here: the drops appear while the layer
// named by the plan dissolves. Whichever shower was used, button 2 is enabled at the end; only the
// reaction depends on the tool.
void GamePlaySceneSpa::runShowerSequence(const ToolUse& u) {
  using namespace stage;
  Steps steps;
  wait(steps, timing::showerStarts);
  call(steps, [this, &u] {
    waterDrops_->runAction(FadeIn::create(timing::rinse));
    faceLayer(u.faceLayer)->runAction(FadeOut::create(timing::rinse));
  });
  wait(steps, timing::rinseWait);
  // The water loop was started by playEffect directly and rubSoundOn_ was not set for it, so it is
  // ended directly too.
  call(steps, [this] { stopAllEffect(); });
  wait(steps, timing::afterWater);
  call(steps, [this] {
    shineStars_->start();
    playEffect(spa_assets::stars);
    startCompletionBurst();
  });
  wait(steps, timing::beforeReaction);
  call(steps, [this, reaction = showerReaction(u.tool)] {
    girlTimeline_.play(kExpress, false);
    playEffect(reaction);
  });
  wait(steps, kReactionSeconds);
  call(steps, [this] {
    girlTimeline_.play(kBreathing, true);
    enableStep(2);
  });
  runAction(sequence(std::move(steps)));
}

// The pimple number counts from 1, the arrays from 0. Number 3 plays "remove3", shrinks
// pimples_[2] and shows marks_[2]. The sequence runs on the pimple because the ScaleTo step has to
// act on that node.
void GamePlaySceneSpa::runPluckSequence(int pimple) {
  using namespace stage;
  const auto k = static_cast<std::size_t>(pimple - 1);
  Steps steps;
  call(steps, [this, pimple] { playTool(numbered("remove", pimple).c_str(), false); });
  wait(steps, timing::pluckSound);
  call(steps, [this] { playEffect(spa_assets::tweezer); });
  steps.push_back(ScaleTo::create(timing::pluck, 0));
  call(steps, [mark = marks_[k]] { mark->setVisible(true); });
  wait(steps, timing::afterPluck);
  call(steps, [this] {
    // After the last pimple the lotion brush is enabled in place of the tweezers; until then the
    // tweezers return to their idle loop for the next one.
    if (std::all_of(pimpleRemoved_.begin(), pimpleRemoved_.end(), [](bool done) { return done; })) {
      startCompletionBurst();
      playTool(use(Tool::LotionBrush).idle, true);
      state(Tool::LotionBrush).enabled = true;
    } else {
      state(Tool::Tweezers).enabled = true;
      playTool(use(Tool::Tweezers).idle, true);
    }
  });
  pimples_[k]->runAction(sequence(std::move(steps)));
}

// The steam loops until timing::steaming has passed, while the oil fades and the dancer speaks
// over it. No further tool is enabled; the shaking next button tells the child to move on.
void GamePlaySceneSpa::runSteamerSequence() {
  using namespace stage;
  Steps steps;
  call(steps, [this] { playEffect(spa_assets::steamer, true); });
  wait(steps, timing::steamStarts);
  call(steps, [this] {
    for (stage::Node* oil : oils_) oil->runAction(FadeOut::create(timing::steamFade));
    playEffect(spa_assets::steaming);
  });
  wait(steps, timing::steaming);
  call(steps, [this] {
    stopAllEffect();
    shineStars_->start();
    playEffect(spa_assets::stars);
  });
  wait(steps, timing::beforeNextShakes);
  call(steps, [this] { shakeNode(nextButton(), kShakeX, kShakeY, kShakeSeconds); });
  runAction(sequence(std::move(steps)));
}

// ---- small helpers ----

void GamePlaySceneSpa::startRubSound(const char* file) {
  // The rubbing methods call this on every move, so the flag keeps one loop from being started
  // over and over.
  if (rubSoundOn_) return;
  rubSoundOn_ = true;
  playEffect(file, true);
}

// This stops every effect, not just the loop, so a sound meant to be heard afterwards must be
// started after this call.
void GamePlaySceneSpa::stopRubSound() {
  stopAllEffect();
  rubSoundOn_ = false;
}

// Circles of finished spots are left as they are, which is hidden, since hideCircles or
// spreadLotion has already turned them off.
void GamePlaySceneSpa::showCircles(const std::array<bool, kPimpleCount>& done) {
  for (std::size_t k = 0; k < kPimpleCount; ++k)
    if (!done[k]) circles_[k]->setVisible(true);
}

void GamePlaySceneSpa::hideCircles() {
  for (stage::Node* circle : circles_) circle->setVisible(false);
}

void GamePlaySceneSpa::playTool(const char* animation, bool loop) { spaTimeline_.play(animation, loop); }

}  // namespace tutu
