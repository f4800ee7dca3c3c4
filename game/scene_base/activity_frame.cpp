// The frame every activity shares.
#include "game/scene_base/activity_frame.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>

#include "stage/director/director.h"
#include "stage/event/listeners.h"
#include "stage/layout/layout_reader.h"
#include "stage/node/sprite.h"
#include "stage/particle/particle_system.h"
#include "stage/ui/menu.h"

namespace tutu {

namespace {
// Where the finger sparkle and the completion burst wait, over the layout and the controls.
constexpr stage::Vec2 kEffectsRest{480, 320};
constexpr int kEffectsZ = 6;
// The layout lies under the controls made in code, which were added first.
constexpr int kLayoutZ = 0;
constexpr float kPulseSeconds = 0.3f, kPulseUp = 1.1f, kPulseDown = 1.0f;

// The activities whose photo preview stays at z-order 0 once a picture was saved.
constexpr SceneId kPreviewBackAfterSave[] = {SceneId::Spa, SceneId::HairSalon, SceneId::Theater};
bool previewGoesBackAfterSave(SceneId id) {
  return std::find(std::begin(kPreviewBackAfterSave), std::end(kPreviewBackAfterSave), id) !=
         std::end(kPreviewBackAfterSave);
}
}  // namespace

// rig_ is declared before look_ and so is built first; it has to take the owner from the
// parameter, as look_ holds nothing yet.
ActivityFrame::ActivityFrame(ActivityLook look) : rig_(look.owner), look_(look) {}
// Defined here because the header only forward-declares ParticleSystem, and the owning pointer
// needs the full type to delete it.
ActivityFrame::~ActivityFrame() = default;

bool ActivityFrame::initFrame() {
  if (!loadAd::init()) return false;
  setName(look_.layerName);
  standardSetup({.touchListener = false});
  registerFingerListener();
  // A missing sparkle does not fail the set-up: sparkle_ stays null and its users test for that. A
  // burst or layout that is named but missing does fail it, in loadLook.
  if (auto sparkle = stage::ParticleSystem::create(frame_assets::touchSparkle)) {
    sparkle->setName("touchSparkle");
    sparkle->setPosition(kEffectsRest);
    sparkle->stop();
    sparkle_ = add(std::move(sparkle), kEffectsZ);
  }
  return loadLook();
}

bool ActivityFrame::loadLook() {
  // Both are made before either is checked, so one run reports every file that is missing.
  if (look_.completionBurst) ownedBurst_ = stage::ParticleSystem::create(look_.completionBurst);
  if (look_.layout) ownedLayout_ = stage::loadLayout(look_.layout);
  if ((look_.completionBurst && !ownedBurst_) || (look_.layout && !ownedLayout_)) return false;
  if (ownedBurst_) ownedBurst_->setName("completionBurst");
  burst_ = ownedBurst_.get();
  layout_ = ownedLayout_.get();
  return true;
}

void ActivityFrame::registerFingerListener() {
  auto listener = std::make_shared<stage::TouchListener>();
  listener->swallowTouches = true;
  listener->onBegan = [this](const stage::Touch& t) {
    // The tool's state is compared before and after the activity hears the touch, so only the
    // finger that changed it from free to held is recorded. If finger 0 picks the tool up and
    // finger 1 then lands, `held` is already true and toolFinger_ stays 0.
    const bool held = holdsTool();
    const bool claimed = onTouchBegan(t);
    if (!held && holdsTool()) toolFinger_ = t.id;
    return claimed;
  };
  listener->onMoved = [this](const stage::Touch& t) {
    if (heardWhileHeld(t)) onTouchMoved(t);
  };
  listener->onEnded = [this](const stage::Touch& t) {
    if (heardWhileHeld(t)) onTouchEnded(t);
  };
  listener->onCancelled = [this](const stage::Touch& t) {
    if (heardWhileHeld(t)) onTouchCancelled(t);
  };
  stage::director().eventDispatcher().addListener(std::move(listener), this);
}

// toolFinger_ is not cleared when the tool is let go; the old id does no harm because it is
// compared only while a tool is held.
bool ActivityFrame::heardWhileHeld(const stage::Touch& touch) const { return !holdsTool() || touch.id == toolFinger_; }

stage::Sprite* ActivityFrame::makeButton(const char* name, const char* picture, stage::Vec2 at, int z) {
  auto button = stage::Sprite::create(picture);
  if (!button) return nullptr;
  button->setName(name);
  button->setPosition(at);
  return add(std::move(button), z);
}

// Call this after initFrame, or the sparkle is not yet there to be hidden from the picture. The
// three buttons and the save rule overwrite whatever the caller put in those fields of `photo`.
// Until this has run there is no photo flow, and photo() must not be used.
void ActivityFrame::setControls(stage::Node* next, stage::Node* home, stage::Node* camera, PhotoSetup photo) {
  next_ = next;
  home_ = home;
  camera_ = camera;
  photo.next = next;
  photo.home = home;
  photo.camera = camera;
  photo.saveDropsPreviewToBack = previewGoesBackAfterSave(look_.id);
  if (sparkle_) photo.hiddenForPicture.push_back(sparkle_);
  photo_ = std::make_unique<PhotoFlow>(*this, std::move(photo));
}

void ActivityFrame::enterFrame() {
  playbackGroundMusic(look_.music);
  addSoundButton(look_.soundButtonAt, this);
  // The sound button keeps only the touches nearer it than the other side buttons.
  if (stage::Menu* menu = soundMenu())
    menu->setTouchFilter([this](const stage::MenuItemImage& item, stage::Vec2 location) {
      // The touch arrives in world space and sideButtonAt wants a layer point. A tap inside both
      // the sound button and the camera, but nearer the camera's centre, is turned down here and
      // left to the camera.
      return sideButtonAt(convertToNodeSpace(location)) == &item;
    });
  showSoundBtn();
  if (sparkle_) {
    sparkle_->setPosition(kEffectsRest);
    sparkle_->stop();
  }
  if (ownedLayout_) add(std::move(ownedLayout_), kLayoutZ);
  if (ownedBurst_) {
    ownedBurst_->setPosition(kEffectsRest);
    ownedBurst_->stop();
    add(std::move(ownedBurst_), kEffectsZ);
  }
  rig_.attachTimelines();
}

void ActivityFrame::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  // The order matters: stopping the effects after the greeting had started would cut it off.
  stopAllEffect();
  if (look_.greeting) playEffect(look_.greeting);
}

const stage::Node* ActivityFrame::sideButtonAt(stage::Vec2 layerPoint) const {
  // A hidden or disabled sound button counts as absent, so it cannot take a touch from a neighbour
  // it overlaps.
  const stage::Node* sound =
      soundMenu() && soundMenu()->isVisible() && soundMenu()->isEnabled() && soundButton() && soundButton()->isEnabled()
          ? soundButton()
          : nullptr;
  const stage::Node* nearest = nullptr;
  float nearestDistance = 0;
  const std::array<const stage::Node*, 4> buttons = {next_, home_, camera_, sound};
  for (const stage::Node* button : buttons) {
    if (!button || !button->isVisible() || !hitsNode(button, layerPoint)) continue;
    // The bounding box is in the parent's space, and a button from the layout may have another
    // parent than this layer, so its centre goes through world space to be comparable with the
    // point.
    const stage::Vec2 centre =
        convertToNodeSpace(button->parent()->convertToWorldSpace(button->boundingBox().centre()));
    // Squared distances order the same way as real ones, so no root is needed: offsets of (30, 40)
    // and (10, 20) give 2500 and 500, and the second button wins. On a tie the earlier one in the
    // array stays.
    const float dx = centre.x - layerPoint.x, dy = centre.y - layerPoint.y, distance = dx * dx + dy * dy;
    if (nearest && distance >= nearestDistance) continue;
    nearest = button;
    nearestDistance = distance;
  }
  return nearest;
}

bool ActivityFrame::onTouchBegan(const stage::Touch& touch) {
  if (!isSceneTouchEnable()) return false;
  const stage::Vec2 p = toLayer(touch);
  const bool sparkleFirst = look_.sparkle == SparkleStart::OnEveryTouch;
  if (sparkleFirst) sparkleAt(p);
  // An empty claim lets the touch go on to the activity, which also happens after a camera press.
  if (const std::optional<bool> claim = frameTouchClaim(p)) return *claim;
  const bool kept = playTouchBegan(p);
  if (kept && !sparkleFirst) sparkleAt(p);
  return kept;
}

void ActivityFrame::onTouchMoved(const stage::Touch& touch) {
  const stage::Vec2 p = toLayer(touch);
  if (sparkle_) sparkle_->setPosition(p);
  playTouchMoved(touch, p);
}

void ActivityFrame::onTouchEnded(const stage::Touch& /*touch*/) {
  sparkleOff();
  playTouchEnded();
}

// A cancelled touch runs the same ending, so the activity gets its one chance to let go of
// whatever it holds.
void ActivityFrame::onTouchCancelled(const stage::Touch& touch) { onTouchEnded(touch); }

ActivityFrame::FrameTouch ActivityFrame::frameTouchBegan(stage::Vec2 layerPoint) {
  const stage::Node* side = sideButtonAt(layerPoint);
  if (side && side == next_) return onNext() ? FrameTouch::Left : FrameTouch::Stayed;
  if (side && side == home_) {
    leave(Way::Home);
    return FrameTouch::Left;
  }
  if (!photo_) return FrameTouch::Free;
  if (photo_->handlePreviewTouch(layerPoint)) return FrameTouch::Preview;
  // Being the nearest button is not enough; the photo flow must accept the hit as well, otherwise
  // the touch stays free for the activity.
  if (side && side == camera_ && photo_->isCameraHit(layerPoint)) {
    photo_->takePicture([this](bool ok, const std::string& path) { onScreenShot(ok, path); });
    return FrameTouch::Camera;
  }
  return FrameTouch::Free;
}

std::optional<bool> ActivityFrame::frameTouchClaim(stage::Vec2 layerPoint) {
  switch (frameTouchBegan(layerPoint)) {
    case FrameTouch::Left:
      return false;
    case FrameTouch::Stayed:
    case FrameTouch::Preview:
      return true;
    case FrameTouch::Camera:
    case FrameTouch::Free:
      return std::nullopt;
  }
  return std::nullopt;
}

void ActivityFrame::leave(Way way) {
  // For the spa, Next gives the dress-up scene with an interstitial; the theater has no next link,
  // so the same call gives the hub without one. The lambda copies the destination, as `route` ends
  // with this function.
  const Route route = activityRoute(look_.id, way);
  leaveTo([to = route.to] { return newScene(to); },
          {.interstitial = route.interstitial, .sound = frame_assets::buttonSound});
}

void ActivityFrame::onScreenShot(bool succeeded, const std::string& /*path*/) {
  if (photo_) photo_->onScreenShot(succeeded);
}

void ActivityFrame::sparkleAt(stage::Vec2 layerPoint) {
  if (!sparkle_) return;
  sparkle_->setPosition(layerPoint);
  sparkle_->start();
}

void ActivityFrame::sparkleOff() {
  if (sparkle_) sparkle_->stop();
}

void ActivityFrame::startCompletionBurst() {
  if (burst_) burst_->start();
}

void ActivityFrame::pulseCamera() {
  if (!camera_) return;
  // A pulse cut short may leave the camera at, say, 1.05, so the running action is stopped and the
  // size reset before the new pulse begins.
  camera_->stopAllActions();
  camera_->setScale(1);
  scaleUpDown(camera_, kPulseSeconds, kPulseUp, kPulseDown);
}

bool runningSceneHoldsTool() {
  const stage::Scene* scene = stage::director().runningScene();
  if (!scene || scene->children().empty()) return false;
  // Only the scene's first child is looked at, so an activity layer must stay first to be found.
  // Any other kind of layer makes the cast null and the answer false.
  const auto* frame = dynamic_cast<const ActivityFrame*>(scene->children().front().get());
  return frame && frame->holdsTool();
}

}  // namespace tutu
