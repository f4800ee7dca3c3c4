// The hospital scene: set-up, the intro, the tap steps walked from their tables, the two
// dragged tools, and the rewarded video that opens the way on.
#include "game/activities/hospital/game_play_scene_hospital.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/host_messages.h"
#include "game/scene_base/steps.h"
#include "protocol/settings_keys.h"
#include "stage/action/actions.h"
#include "stage/action/composite.h"
#include "stage/node/sprite.h"
#include "stage/particle/particle_system.h"

namespace tutu {

using namespace hospital;

namespace {
constexpr stage::Vec2 kHomeAt{40, 350};
constexpr stage::Vec2 kCameraAt{40, 420};
constexpr stage::Vec2 kSoundButtonAt{40, 490};
constexpr stage::Vec2 kNextAt{40, 560};
constexpr int kButtonsZ = 1;
constexpr int kHandZ = 7;
constexpr stage::Vec2 kCrossAt{990, 600};
constexpr stage::Vec2 kSaveAt{990, 70};
// The hand points down at what it shows: its finger tip is the point it is placed at (99
// points up its 106-point-high picture).
constexpr stage::Vec2 kHandTip{0.5f, 99.0f / 106.0f};
constexpr float kHandTurn = 180;
constexpr float kHandBobX = 0, kHandBobY = -5, kHandBobSeconds = 0.5f;
// Tags the return of a released tool, so picking it up again at once cancels the return.
constexpr int kReturnTag = 41;
// The path starts at the dancer's node, not at the layout root, so findNodes() can look it up only
// once girl_ is found.
constexpr const char* kSwelling = "centreBone/faceBone/facePartBone/red";

// Builds the layout's node names, which count from 1: numbered("circle", 2) gives "circle2". The
// member arrays count from 0, so that circle sits at circles_[1].
std::string numbered(const char* name, int i) { return name + std::to_string(i); }

}  // namespace

GamePlaySceneHospital::GamePlaySceneHospital()
    : ActivityFrame({.id = SceneId::Hospital,
                     .layerName = "GamePlaySceneHospital",
                     .owner = "hospital",
                     .soundButtonAt = kSoundButtonAt,
                     .layout = hospital_assets::layout,
                     .completionBurst = hospital_assets::completionBurst}) {}
GamePlaySceneHospital::~GamePlaySceneHospital() = default;

// The nodes must be found first, because the photo set-up below takes shineStars_ as a finished
// pointer. Any failure returns false before the polling is started.
bool GamePlaySceneHospital::init() {
  if (!initFrame() || !findNodes()) return false;

  stage::Node* home = makeButton("home", hospital_assets::home, kHomeAt, kButtonsZ);
  stage::Node* camera = makeButton("camera", hospital_assets::camera, kCameraAt, kButtonsZ);
  stage::Node* next = makeButton("next", hospital_assets::next, kNextAt, kButtonsZ);
  if (!home || !camera || !next) return false;
  PhotoSetup setup;
  setup.hiddenForPicture = {shineStars_};
  setup.crossAt = kCrossAt;
  setup.saveAt = kSaveAt;
  setControls(next, home, camera, std::move(setup));
  makeHintHand();
  // makeHintHand() returns nothing; an empty ownedHand_ is its only sign that the picture could
  // not be made.
  if (!rig_.complete() || !ownedHand_) return false;

  startCollectingData([this] { collectData(); }, kVideoPollSeconds);
  return true;
}

// Lookups go on after a miss and are judged together by rig_.complete(). Those below girl_ are
// skipped when she is missing, since they need her as their starting node.
bool GamePlaySceneHospital::findNodes() {
  stage::Node* root = layoutRoot();
  shineStars_ = rig_.need<stage::ParticleSystem>(root, "shineStars");
  girl_ = rig_.need(root, "girl");
  headDummy_ = rig_.need(root, "headDummy");
  for (std::size_t t = 0; t < kToolCount; ++t) tools_[t] = rig_.need(root, kToolNodes[t]);
  if (girl_) red_ = rig_.need(girl_, kSwelling);
  for (int i = 1; i <= kWoundCount; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    dummies_[k] = rig_.need(root, numbered("dummy", i));
    circles_[k] = rig_.need(root, numbered("circle", i));
    if (!girl_) continue;
    rashes_[k] = rig_.need(girl_, numbered("centreBone/rash", i));
    wounds_[k] = rig_.need(girl_, numbered("centreBone/wound", i));
  }
  hospitalTimeline_ = rig_.timeline(root, hospital_assets::layout);
  if (girl_) girlTimeline_ = rig_.timeline(girl_, hospital_assets::girl);
  // This return has to stay ahead of the lines below, which use the pointers without testing them.
  if (!rig_.complete()) return false;

  shineStars_->stop();
  // The wounds start transparent because washRash() fades them in as the rash fades out. The
  // circles stay hidden until the stick is picked up.
  for (std::size_t k = 0; k < kWoundCount; ++k) {
    wounds_[k]->setOpacity(0);
    circles_[k]->setVisible(false);
  }
  return true;
}

void GamePlaySceneHospital::makeHintHand() {
  ownedHand_ = stage::Sprite::create(hospital_assets::hand);
  if (!ownedHand_) return;
  ownedHand_->setName("hintHand");
  ownedHand_->setAnchorPoint(kHandTip);
  ownedHand_->setRotation(kHandTurn);
  ownedHand_->setVisible(false);
}

void GamePlaySceneHospital::onEnter() {
  enterFrame();
  // Ownership leaves ownedHand_ here and hand_ is a plain pointer afterwards. It is null until
  // this line, so handAt() and hideHand() must not run earlier.
  hand_ = add(std::move(ownedHand_), kHandZ);
  shakeNodeEase(hand_, kHandBobX, kHandBobY, kHandBobSeconds);
  hand_->setVisible(false);
  loadAd::onEnter();
}

void GamePlaySceneHospital::onEnterTransitionDidFinish() {
  ActivityFrame::onEnterTransitionDidFinish();
  // enabled_ starts all false, so no tool answers until the intro's last beat enables the shower,
  // 1.0 + 1.4 = 2.4 s after this call.
  runBeats(this, kIntro);
}

// Keeps the answer in nextUnlocked_, so onNext() decides from the last poll and does not read the
// setting itself.
void GamePlaySceneHospital::collectData() {
  ++videoFlagReads_;
  nextUnlocked_ = read(*keys::videoViewedKey(kNextVideo));
  if (nextUnlocked_) unschedule(kCollectDataKey);
}

bool GamePlaySceneHospital::onNext() {
  if (nextUnlocked_) {
    leave(Way::Next);
    return true;
  }
  // The host answers by storing "video10Viewed", which the polling picks up.
  SendMessageWithParams(messages::callUnityAd10);
  playEffect(hospital_assets::buttonSound);
  return false;
}

// ---- touches ----

bool GamePlaySceneHospital::playTouchBegan(stage::Vec2 p) {
  // In treatment order; only the tool whose turn it is answers, once per touch.
  for (std::size_t t = 0; t < kToolCount; ++t) {
    const auto which = static_cast<Tool>(t);
    // enabled_ is what enforces the treatment order: a disabled tool is passed over even when the
    // finger is on it, and the search goes on to the next one.
    if (!enabled_[t] || !hitsNode(tools_[t], p)) continue;
    if (which == Tool::Stick) {
      pickUpStick();
    } else if (which == Tool::IcePack) {
      pickUpIcePack();
    } else if (which != Tool::Ball || ballPresses_ < kBallPressesNeeded) {
      for (const TapStep& step : kTapSteps)
        if (step.tool == which) startTapStep(step);
    }
    break;
  }
  return true;
}

void GamePlaySceneHospital::playTouchMoved(const stage::Touch& touch, stage::Vec2 p) {
  if (isToolEnabled(Tool::Stick) && stickGrabbed_) {
    stage::Node* stick = tool(Tool::Stick);
    // A position counts in the parent's coordinates, so the raw touch location is converted to
    // them; p is in the layer's coordinates.
    stick->setPosition(stick->parent()->convertToNodeSpace(touch.location));
    sparkleOff();
    rubWounds();
  }
  if (isToolEnabled(Tool::IcePack) && icePackGrabbed_) {
    stage::Node* pack = tool(Tool::IcePack);
    pack->setPosition(pack->parent()->convertToNodeSpace(touch.location));
    sparkleOff();
    // The finger decides, not the pack's outline. dropIcePackOnHead() clears both flags tested
    // above, so later moves of the same touch neither drag the pack nor start its beats again.
    if (hitsNode(headDummy_, p)) dropIcePackOnHead();
  }
}

// A tool that finished its job during the drag has already cleared its grabbed flag, so lifting
// the finger does not send it home as well.
void GamePlaySceneHospital::playTouchEnded() {
  if (stickGrabbed_) putStickBack();
  if (icePackGrabbed_) putIcePackBack();
}

// ---- the tap steps ----

void GamePlaySceneHospital::startTapStep(const TapStep& step) {
  // Disabled before anything else, so a second tap cannot start the sequence twice. The step's own
  // beats later enable the tool that follows.
  enabled(step.tool) = false;
  playEffect(hospital_assets::buttonSound);
  hideHand();
  if (step.holdsFrame >= 0) hospitalTimeline_.gotoFrameAndPause(step.holdsFrame);
  // Counted before the beats run, because the last beat of kBall calls ballPressed(), which reads
  // the count.
  if (step.tool == Tool::Ball) ++ballPresses_;
  runBeats(this, step.beats);
}

// Reached 3.6666 + 3.0 + 0.6666 = 7.3332 s after each press. Counts 1 and 2 enable the ball again;
// at 3 it stays disabled, as startTapStep() left it, and the treatment ends.
void GamePlaySceneHospital::ballPressed() {
  if (ballPresses_ < kBallPressesNeeded) {
    handAt(kBallHint);
    enabled(Tool::Ball) = true;
    return;
  }
  hospitalTimeline_.play(kBallDone, false);
  girlTimeline_.play(kSee, true);
  shakeNode(nextButton(), kNextShakeX, kNextShakeY, kNextShakeSeconds);
}

// ---- the cotton stick ----

void GamePlaySceneHospital::pickUpStick() {
  playEffect(hospital_assets::buttonSound);
  hospitalTimeline_.gotoFrameAndPause(kStickHeldFrame);
  // Stopping the tagged sequence also drops its last step, which would otherwise start the idle
  // animation over the held frame.
  tool(Tool::Stick)->stopActionByTag(kReturnTag);
  stickGrabbed_ = true;
  showUncleanedCircles();
}

void GamePlaySceneHospital::rubWounds() {
  const stage::Rect stick = tool(Tool::Stick)->boundingBox();
  for (std::size_t k = 0; k < kWoundCount; ++k) {
    // A clean wound has nothing left to rub: going over it again must not restart the
    // rubbing sound and the dancer's line on every move.
    if (woundCleaned_[k] || !dummies_[k]->boundingBox().intersects(stick)) continue;
    // The flag keeps the looped sound from being started again on every move. The loop runs on
    // when the stick slides off a wound, until a wound comes clean or the stick is let go.
    if (!rubSoundOn_) {
      rubSoundOn_ = true;
      playEffect(hospital_assets::cottonRubbing, true);
      playEffect(hospital_assets::tickles);
    }
    stage::Node* wound = wounds_[k];
    // From full opacity, 225 moves bring 255 down to 30; the 226th finds it below 31, clears the
    // rest and marks the wound clean. A stick touching two wounds lowers both in one move.
    if (wound->opacity() >= kCleanBelow) {
      wound->setOpacity(wound->opacity() - 1);
      continue;
    }
    wound->setOpacity(0);
    woundCleaned_[k] = true;
    stopRubSound();
    circles_[k]->setVisible(false);
  }
  if (std::all_of(woundCleaned_.begin(), woundCleaned_.end(), [](bool clean) { return clean; })) finishStick();
}

void GamePlaySceneHospital::finishStick() {
  shineStars_->start();
  // Must come before the sounds below, since it silences every effect, theirs included.
  stopAllEffect();
  playEffect(hospital_assets::completion);
  playEffect(hospital_assets::allBetter);
  enabled(Tool::Stick) = false;
  stickGrabbed_ = false;
  playEffect(hospital_assets::stars);
  Steps back;
  back.push_back(stage::MoveTo::create(kReturnSeconds, kStickHome));
  // With the move as lead, no beat runs at once: 0.2 s home plus 0.2 s wait puts "toolsGo" at 0.4
  // s, and the ice pack is enabled at 2.4 s. The sequence needs no kReturnTag because the disabled
  // stick cannot be picked up.
  runBeats(tool(Tool::Stick), kStickDone, std::move(back));
}

// The stick stays enabled, and the wounds keep their opacity and clean marks, so the child can
// pick it up again and carry on from there.
void GamePlaySceneHospital::putStickBack() {
  stickGrabbed_ = false;
  stopRubSound();
  hideCircles();
  Steps steps;
  steps.push_back(stage::MoveTo::create(kReturnSeconds, kStickHome));
  // Queued behind the move so that the idle loop starts only when the stick is back in its place.
  call(steps, [this] { hospitalTimeline_.play(kStickIdle, true); });
  tool(Tool::Stick)->runAction(std::make_unique<stage::Sequence>(std::move(steps)))->setTag(kReturnTag);
}

// ---- the ice pack ----

void GamePlaySceneHospital::pickUpIcePack() {
  playEffect(hospital_assets::buttonSound);
  hospitalTimeline_.gotoFrameAndPause(kIcePackHeldFrame);
  tool(Tool::IcePack)->stopActionByTag(kReturnTag);
  icePackGrabbed_ = true;
  handAt(kIcePackHint);
}

void GamePlaySceneHospital::dropIcePackOnHead() {
  enabled(Tool::IcePack) = false;
  icePackGrabbed_ = false;
  hideHand();
  runBeats(this, kIcePackOnHead);
}

void GamePlaySceneHospital::putIcePackBack() {
  icePackGrabbed_ = false;
  hideHand();
  Steps steps;
  steps.push_back(stage::MoveTo::create(kReturnSeconds, kIcePackHome));
  call(steps, [this] { hospitalTimeline_.play(kIcePackIdle, true); });
  tool(Tool::IcePack)->runAction(std::make_unique<stage::Sequence>(std::move(steps)))->setTag(kReturnTag);
}

// ---- beats ----

void GamePlaySceneHospital::runBeats(stage::Node* on, std::span<const Beat> beats, Steps lead) {
  // Beats with no wait at the front run inside this call, unless a lead comes first. For kXRay the
  // first two run at once, the third at 2.1666 s and the last at 3.1666 s.
  std::size_t i = 0;
  if (lead.empty())
    while (i < beats.size() && beats[i].after == 0) doBeat(beats[i++]);
  Steps steps = std::move(lead);
  for (; i < beats.size(); ++i) {
    if (beats[i].after > 0) wait(steps, beats[i].after);
    // The step keeps a pointer into the table, so the beats must outlive the sequence. The
    // constant tables in treatment_steps.h do; a locally built list would not.
    call(steps, [this, beat = &beats[i]] { doBeat(*beat); });
  }
  if (!steps.empty()) on->runAction(std::make_unique<stage::Sequence>(std::move(steps)));
}

void GamePlaySceneHospital::doBeat(const Beat& b) {
  // Comes first so that one beat can end a loop and start new sounds, as the shower does when the
  // spray gives way to the stars.
  if (b.stopSounds) stopAllEffect();
  if (b.animation) hospitalTimeline_.play(b.animation, b.loop);
  if (b.girl) girlTimeline_.play(b.girl, true);
  doEffect(b.effect);
  if (b.sound) playEffect(b.sound, b.soundLoops);
  if (b.voice) playEffect(b.voice);
  if (b.showsHand) handAt(b.hand);
  // The test also guards the array: index(Tool::None) is 9, one past the last entry of enabled_.
  if (b.enables != Tool::None) enabled(b.enables) = true;
}

void GamePlaySceneHospital::doEffect(Effect effect) {
  switch (effect) {
    case Effect::None:
      return;
    case Effect::WashFirstRashes:
      washRash(0), washRash(1);
      return;
    case Effect::WashThirdRash:
      washRash(2);
      return;
    case Effect::SootheSwelling:
      // Started 1.5 s into the ice pack's beats and lasting 4.5 s, the fade ends at 6.0 s, when
      // the stars and the dancer's relief are due.
      red_->runAction(stage::FadeOut::create(kSootheSeconds));
      return;
    case Effect::ShineStars:
      shineStars_->start();
      return;
    case Effect::Burst:
      startCompletionBurst();
      return;
    case Effect::BallPressed:
      ballPressed();
      return;
  }
}

// Counts wounds from 0, unlike isWoundCleaned(), which counts from 1. Both fades take 2.8 s, so
// the third, begun at 0.5 + 3.06 = 3.56 s, ends at 6.36 s, before the spray stops at 6.66 s.
void GamePlaySceneHospital::washRash(int wound) {
  const auto k = static_cast<std::size_t>(wound);
  rashes_[k]->runAction(stage::FadeOut::create(kWashSeconds));
  wounds_[k]->runAction(stage::FadeIn::create(kWashSeconds));
}

// ---- small helpers ----

void GamePlaySceneHospital::handAt(stage::Vec2 p) {
  // The bob moves the hand relative to where each swing started, so it starts again from
  // the new place instead of pulling the hand back to the old one.
  hand_->stopAllActions();
  hand_->setPosition(p);
  shakeNodeEase(hand_, kHandBobX, kHandBobY, kHandBobSeconds);
  hand_->setVisible(true);
}

void GamePlaySceneHospital::hideHand() { hand_->setVisible(false); }

// Cleaned wounds are left out, so picking the stick up again marks only the work that remains.
void GamePlaySceneHospital::showUncleanedCircles() {
  for (std::size_t k = 0; k < kWoundCount; ++k)
    if (!woundCleaned_[k]) circles_[k]->setVisible(true);
}

void GamePlaySceneHospital::hideCircles() {
  for (stage::Node* circle : circles_) circle->setVisible(false);
}

// Cuts every effect that is playing, the dancer's line too. The flag is cleared with it, or the
// next rub would stay silent.
void GamePlaySceneHospital::stopRubSound() {
  stopAllEffect();
  rubSoundOn_ = false;
}

}  // namespace tutu
