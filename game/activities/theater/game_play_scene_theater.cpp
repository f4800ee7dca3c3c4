// The theater scene: set-up, the intro and the audience, decorating, and the dance loop.
#include "game/activities/theater/game_play_scene_theater.h"

#include <string>
#include <vector>

#include "game/scene_base/steps.h"
#include "stage/action/actions.h"
#include "stage/action/composite.h"
#include "stage/node/sprite.h"
#include "stage/particle/particle_system.h"

namespace tutu {

using namespace theater;

namespace {
// Turns touches on a stage layout into decorations and then into a looping dance. init stores the
// layout's nodes and timelines, and the later methods work through those pointers, so it has to
// run first. Node visibility doubles as state: it decides which ticks, pose buttons and crosses
// answer a touch and which place is empty. Edits go into poseSlots_; startOrStopDance copies them
// to danceMoves_, which danceStep plays one pose at a time by scheduling itself again. dancing_
// lets that loop continue, while danceIdle_ says that a tap has to set it going.
constexpr stage::Vec2 kHomeAt{40, 350};
constexpr stage::Vec2 kCameraAt{40, 420};
constexpr stage::Vec2 kSoundButtonAt{40, 490};
constexpr stage::Vec2 kNextAt{40, 560};
constexpr int kButtonsZ = 1;
constexpr stage::Vec2 kCrossAt{990, 600};
constexpr stage::Vec2 kSaveAt{990, 70};
// "theaterBtn.csb": the bar stands still in place while a grid is open, and goes away with
// its first frame once decorating is done.
constexpr int kBarInPlaceFrame = 50;
constexpr int kBarAwayFrame = 0;
// Tags the pending step of the dance loop, so that a restart never starts a second loop.
constexpr int kDanceStepTag = 41;

// Layout names count from 1 while the arrays count from 0, so findNodes passes i + 1: index 0
// finds "dBtn1".
std::string numbered(const char* name, std::size_t i) { return name + std::to_string(i); }

}  // namespace

GamePlaySceneTheater::GamePlaySceneTheater()
    : ActivityFrame({.id = SceneId::Theater,
                     .layerName = "GamePlaySceneTheater",
                     .owner = "theater",
                     .soundButtonAt = kSoundButtonAt,
                     .layout = theater_assets::layout,
                     .completionBurst = theater_assets::burst}) {}
GamePlaySceneTheater::~GamePlaySceneTheater() = default;

bool GamePlaySceneTheater::init() {
  if (!initFrame()) return false;
  // Has to precede the photo setup, which copies the layoutBurst_ and categoryBar_ pointers;
  // before this call both are still null.
  findNodes(layoutRoot());

  stage::Node* home = makeButton("home", frame_assets::home, kHomeAt, kButtonsZ);
  stage::Node* camera = makeButton("camera", frame_assets::camera, kCameraAt, kButtonsZ);
  // There is no activity after the theater: its "next" is never seen.
  stage::Node* next = makeButton("next", frame_assets::next, kNextAt, kButtonsZ);
  if (next) {
    next->setScale(0);
    next->setVisible(false);
  }
  PhotoSetup setup;
  setup.hiddenForPicture = {layoutBurst_, categoryBar_};
  setup.nextStaysAtScaleZero = true;
  setup.crossAt = kCrossAt;
  setup.saveAt = kSaveAt;
  setControls(next, home, camera, std::move(setup));
  return rig_.complete();
}

void GamePlaySceneTheater::findNodes(stage::Node* root) {
  girl_ = rig_.need(root, "girl");
  stage::Node* babyGirl = rig_.need(root, "BabyGirl");
  stage::Node* curtains = rig_.need(root, "curtains");
  categoryBar_ = rig_.need(root, "btns");
  clap_ = rig_.need(root, "clap");
  tickBtn_ = rig_.need(root, "tickBtn");
  tickBtn1_ = rig_.need(root, "tickBtn1");
  posBg_ = rig_.need(root, "posBg");
  layoutBurst_ = rig_.need<stage::ParticleSystem>(root, "explosion");
  sceneChange_ = rig_.need<stage::ParticleSystem>(root, "sceneChange");
  stageSparkles_ = {rig_.need<stage::ParticleSystem>(root, "Particle_1"),
                    rig_.need<stage::ParticleSystem>(root, "Particle_1_0")};
  for (stage::ParticleSystem* effect : {layoutBurst_, sceneChange_, stageSparkles_[0], stageSparkles_[1]})
    if (effect) effect->stop();

  // k indexes kDecorKinds and decor_ alike, so a kind's data and its nodes stay paired. Unused
  // dressings keep a null sprite, which applyDesign skips.
  for (std::size_t k = 0; k < kDecorKinds.size(); ++k) {
    const DecorKind& kind = kDecorKinds[k];
    DecorNodes& nodes = decor_[k];
    nodes.categoryButton = categoryBar_ ? rig_.need(categoryBar_, kind.categoryButton) : nullptr;
    for (std::size_t i = 0; i < kDesignCount; ++i) nodes.icons[i] = rig_.need(root, numbered(kind.iconPrefix, i + 1));
    for (std::size_t d = 0; d < kind.dressings.size(); ++d)
      if (const char* node = kind.dressings[d].node) nodes.dressed[d] = rig_.need<stage::Sprite>(root, node);
  }
  for (std::size_t i = 0; i < kPoseCount; ++i)
    poseButtons_[i] = {rig_.need(root, numbered("dBtn", i + 1)), rig_.need(root, numbered("tick", i + 1))};
  for (std::size_t i = 0; i < kPlaceCount; ++i)
    places_[i] = {rig_.need<stage::Sprite>(root, numbered("pos", i + 1)), rig_.need(root, numbered("cross", i + 1)),
                  rig_.need(root, numbered("dummyC", i + 1))};

  stageTimeline_ = rig_.timeline(root, theater_assets::layout);
  girlTimeline_ = rig_.timeline(girl_, theater_assets::girl);
  curtainsTimeline_ = rig_.timeline(curtains, theater_assets::curtains);
  barTimeline_ = rig_.timeline(categoryBar_, theater_assets::categoryBar);
  babyGirlTimeline_ = rig_.timeline(babyGirl, theater_assets::babyGirl);

  for (const PoseButton& b : poseButtons_)
    if (b.tick) b.tick->setVisible(false);
  // Hidden pictures and crosses match the kEmpty slots a visit starts with; choosePose and
  // removePlace then change both together. The cast gives the list one element type.
  for (const Place& place : places_)
    for (stage::Node* n : {static_cast<stage::Node*>(place.picture), place.cross})
      if (n) n->setVisible(false);
  if (posBg_) posBg_->setVisible(false);
}

void GamePlaySceneTheater::onEnter() {
  enterFrame();
  nextButton()->setScale(0);
  nextButton()->setVisible(false);
  tickBtn_->setVisible(false);
  tickBtn1_->setVisible(false);
  // The audience claps for as long as the scene runs.
  playAnimation(clap_, theater_assets::clapFrameCount, theater_assets::clapFrames, timing::clapSecondsPerFrame,
                static_cast<unsigned>(-1), false);
  // startLoops sets these two off in a cycle, but they stay unseen until startOrStopDance first
  // shows them.
  for (stage::ParticleSystem* sparkles : stageSparkles_) sparkles->setVisible(false);
  loadAd::onEnter();
}

void GamePlaySceneTheater::onEnterTransitionDidFinish() {
  ActivityFrame::onEnterTransitionDidFinish();
  // The waits count from here, so the intro does not run down while the scene transition is still
  // going on.
  startLoops();
}

void GamePlaySceneTheater::startLoops() {
  using namespace stage;
  Steps intro;
  wait(intro, timing::introWait);
  call(intro, [this] {
    girlTimeline_.play("see", true);
    curtainsTimeline_.play("curtainsAni", true);
    barTimeline_.play("animation1", false);
  });
  wait(intro, timing::introSettle);
  runAction(sequence(std::move(intro)));

  // One round lasts 1.0 + 3.333 + 2.0 + 2.8333 = 9.1663 seconds. The last wait leaves time for the
  // cheer before the round repeats.
  Steps audience;
  wait(audience, timing::audienceStart);
  call(audience, [this] {
    babyGirlTimeline_.play("breathing", false);
    playEffect(theater_assets::giggles);
  });
  wait(audience, timing::afterGiggle);
  call(audience, [this] {
    babyGirlTimeline_.play("dance1", false);
    playEffect(theater_assets::kiss);
  });
  wait(audience, timing::afterKiss);
  call(audience, [this] {
    playEffect(theater_assets::cheer);
    babyGirlTimeline_.play("dance2", false);
  });
  wait(audience, timing::afterCheer);
  runAction(RepeatForever::create(sequence(std::move(audience))));

  // Rounds of 1 + 4 + 3 = 8 seconds: the first side starts at 1 and 9 seconds, the second at 5 and
  // 13.
  Steps sparkles;
  wait(sparkles, timing::sparkleStart);
  call(sparkles, [this] { stageSparkles_[0]->start(); });
  wait(sparkles, timing::betweenSparkles);
  call(sparkles, [this] { stageSparkles_[1]->start(); });
  wait(sparkles, timing::afterSparkles);
  runAction(RepeatForever::create(sequence(std::move(sparkles))));
}

// ---- touches ----

bool GamePlaySceneTheater::playTouchBegan(stage::Vec2 p) {
  // Every test runs on the same touch, and each reads visibility at its turn, so what an earlier
  // one shows or hides at once counts for the later ones.
  tryCategory(p);
  tryDesign(p);
  if (tickBtn_->isVisible() && hitsNode(tickBtn_, p)) finishDecorating();
  for (std::size_t m = 0; m < kPoseCount; ++m)
    if (!poseButtons_[m].tick->isVisible() && hitsNode(poseButtons_[m].button, p)) choosePose(static_cast<int>(m));
  for (std::size_t place = 0; place < kPlaceCount; ++place)
    if (places_[place].cross->isVisible() && hitsNode(places_[place].area, p)) removePlace(place);
  if (tickBtn1_->isVisible() && hitsNode(tickBtn1_, p)) startOrStopDance();
  return true;
}

// ---- decorating ----

bool GamePlaySceneTheater::tryCategory(stage::Vec2 p) {
  for (std::size_t k = 0; k < kDecorKinds.size(); ++k) {
    if (!hitsNode(decor_[k].categoryButton, p)) continue;
    playEffect(theater_assets::buttonSound);
    barTimeline_.gotoFrameAndPause(kBarInPlaceFrame);
    stageTimeline_.play(kDecorKinds[k].gridAnimation, false);
    return true;
  }
  return false;
}

bool GamePlaySceneTheater::tryDesign(stage::Vec2 p) {
  // Wherever the timeline has put the icons: a grid that slid away is off the screen.
  for (std::size_t k = 0; k < kDecorKinds.size(); ++k)
    for (std::size_t i = 0; i < kDesignCount; ++i) {
      if (!hitsNode(decor_[k].icons[i], p)) continue;
      playEffect(theater_assets::buttonSound);
      // decorChoice_ counts from 0 and the picture names from 1: the third backdrop icon stores 2
      // and leads to "back/3.png".
      decorChoice_ = static_cast<int>(i);
      applyDesign(k, static_cast<int>(i) + 1);
      return true;
    }
  return false;
}

// Queues the change as an action instead of making it at once. The kind and design are captured by
// value because the parameters are gone when the steps run.
void GamePlaySceneTheater::applyDesign(std::size_t kind, int design) {
  const DecorKind& decor = kDecorKinds[kind];
  Steps steps;
  // Only the floor entry sets opensDance, so the tick that ends decorating stays hidden until a
  // floor is chosen.
  if (decor.opensDance) call(steps, [this] { tickBtn_->setVisible(true); });
  // The design is the one tapped: a second tap before these run must not re-picture this
  // kind with the other kind's number.
  call(steps, [this, kind, design] {
    const DecorKind& d = kDecorKinds[kind];
    for (std::size_t n = 0; n < d.dressings.size(); ++n)
      if (stage::Sprite* sprite = decor_[kind].dressed[n]) sprite->setPicture(designPicture(d.dressings[n], design));
    startCompletionBurst();
    playEffect(theater_assets::decorationApplied);
    playEffect(d.voice);
    enableSceneTouch();
  });
  runAction(sequence(std::move(steps)));
}

void GamePlaySceneTheater::finishDecorating() {
  playEffect(theater_assets::buttonSound);
  // playTouchBegan needs this tick visible, so hiding it keeps a second tap from starting the
  // change again.
  tickBtn_->setVisible(false);
  barTimeline_.gotoFrameAndPause(kBarAwayFrame);
  Steps steps;
  call(steps, [this] {
    sceneChange_->start();
    stageTimeline_.play("danceSceneCome", false);
    stopbackGroundMusic();
    playbackGroundMusic(theater_assets::danceMusic);
  });
  wait(steps, timing::danceSetUp);
  runAction(sequence(std::move(steps)));
}

// ---- the dance sequence ----

void GamePlaySceneTheater::choosePose(int pose) {
  // The first empty place, tested by what the child sees.
  std::size_t place = 0;
  while (place < kPlaceCount && places_[place].picture->isVisible()) ++place;
  // A ticked pose cannot be tapped, so four poses fill at most four places; the check keeps a call
  // on a full sequence from indexing past places_.
  if (place == kPlaceCount) return;
  playEffect(theater_assets::buttonSound);
  poseButtons_[static_cast<std::size_t>(pose)].tick->setVisible(true);
  posBg_->setVisible(true);
  const Place& p = places_[place];
  p.picture->setPicture(theater_assets::posePictures + std::to_string(pose) + ".png");
  p.picture->setVisible(true);
  p.cross->setVisible(true);
  tickBtn1_->setVisible(true);
  poseSlots_[place] = pose;
}

// Leaves a gap instead of moving later places up. With poses 2, 0, 1, 3, removing place 1 leaves
// 2, kEmpty, 1, 3, and the next pose chosen fills that gap. A running dance keeps its own copy
// until the second tick is tapped.
void GamePlaySceneTheater::removePlace(std::size_t place) {
  posBg_->setVisible(true);
  playEffect(theater_assets::buttonSound);
  places_[place].cross->setVisible(false);
  places_[place].picture->setVisible(false);
  // The pose can be chosen again.
  if (const int pose = poseSlots_[place]; pose >= 0 && pose < kPoseCount)
    poseButtons_[static_cast<std::size_t>(pose)].tick->setVisible(false);
  tickBtn1_->setVisible(true);
  poseSlots_[place] = kEmpty;
}

bool GamePlaySceneTheater::anyCrossShown() const {
  for (const Place& p : places_)
    if (p.cross->isVisible()) return true;
  return false;
}

void GamePlaySceneTheater::startOrStopDance() {
  posBg_->setVisible(true);
  playEffect(theater_assets::buttonSound);
  // The tick returns only when choosePose or removePlace edits the sequence, so a tap here always
  // follows an edit.
  tickBtn1_->setVisible(false);
  if (!anyCrossShown()) {
    // An empty sequence: the loop ends after the pose it is dancing now.
    danceIdle_ = true;
    dancing_ = false;
    return;
  }
  for (stage::ParticleSystem* sparkles : stageSparkles_) sparkles->setVisible(true);
  danceMoves_ = poseSlots_;
  if (!danceIdle_) return;  // the running loop dances the new moves from its next step on
  danceIdle_ = false;
  dancing_ = true;
  // Stopped and started again within one pose: the old loop's step is still waiting and
  // goes on with the new moves; a second loop would cut every pose short.
  if (!getActionByTag(kDanceStepTag)) dance0();
}

// With danceMoves_ at 2, kEmpty, 0, kEmpty, place 0 plays "dance2"; four seconds later place 1 is
// skipped and place 2 plays "dance0"; after that place 3 is skipped and the walk wraps to place 0.
// The tried counter limits the search to one round.
void GamePlaySceneTheater::danceStep(std::size_t place) {
  if (!dancing_) {
    // The show is over: she stands and watches the audience again.
    girlTimeline_.play("see", true);
    // Returning without scheduling another step is what ends the loop; startOrStopDance has
    // already set danceIdle_.
    return;
  }
  // Empty places are skipped at once.
  for (std::size_t tried = 0; tried < kPlaceCount; ++tried, place = (place + 1) % kPlaceCount) {
    const int pose = danceMoves_[place];
    if (pose == kEmpty) continue;
    girlTimeline_.play("dance" + std::to_string(pose), false);
    Steps steps;
    wait(steps, timing::secondsPerPose);
    call(steps, [this, next = (place + 1) % kPlaceCount] { danceStep(next); });
    // The tag marks the wait between poses, so startOrStopDance can tell a stopped loop with a
    // step still pending from one that has ended.
    runAction(sequence(std::move(steps)))->setTag(kDanceStepTag);
    return;
  }
  // Nothing left to dance.
  dancing_ = false;
  // Lets the next tap pass the danceIdle_ check and start afresh.
  danceIdle_ = true;
}

}  // namespace tutu
