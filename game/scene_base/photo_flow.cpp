// The photo flow.
#include "game/scene_base/photo_flow.h"

#include "game/core/host_messages.h"
#include "game/scene_base/load_ad.h"
#include "stage/action/actions.h"
#include "stage/action/composite.h"
#include "stage/capture/screen_capture.h"
#include "stage/director/director.h"
#include "stage/node/sprite.h"
#include "stage/resource/files.h"
#include "stage/resource/texture_cache.h"

namespace tutu {

namespace {
constexpr int kPhotoZ = 5;
// Cross and save in the preview's space, on a frame of one pixel a design point.
constexpr double kButtonScale = 3;

// A picture that is missing has been reported; a blank sprite keeps the flow's nodes and
// names in place, so the camera still works and nothing dereferences a hole.
std::unique_ptr<stage::Sprite> spriteOrBlank(const char* picture) {
  auto sprite = stage::Sprite::create(picture);
  return sprite ? std::move(sprite) : std::make_unique<stage::Sprite>();
}
}  // namespace

PhotoFlow::PhotoFlow(loadAd& scene, PhotoSetup setup) : scene_(scene), setup_(std::move(setup)) {
  // The frame's picture waits for the first camera tap (see showFrame).
  auto overlay = std::make_unique<stage::Sprite>();
  overlay->setName("photoOverlay");
  overlay->setPosition(photo::previewShown);
  overlay->setVisible(false);
  overlay_ = scene_.add(std::move(overlay), kPhotoZ);

  // Shows nothing until the first capture gives it the picture.
  auto preview = std::make_unique<stage::Sprite>();
  preview->setName("photoPreview");
  preview->setPosition(photo::previewAway);
  preview->setScale(0.4f);
  auto cross = spriteOrBlank(photo::crossPicture);
  cross->setName("photoCross");
  cross->setScale(kButtonScale);
  cross->setPosition(setup_.crossAt);
  auto save = spriteOrBlank(photo::savePicture);
  save->setName("photoSave");
  save->setScale(kButtonScale);
  save->setPosition(setup_.saveAt);
  cross_ = preview->add(std::move(cross), kPhotoZ);
  save_ = preview->add(std::move(save), kPhotoZ);
  preview_ = scene_.add(std::move(preview), kPhotoZ);
}

PhotoFlow::~PhotoFlow() { *alive_ = false; }

bool PhotoFlow::isCameraHit(stage::Vec2 layerPoint) const {
  return setup_.camera && setup_.camera->isVisible() && scene_.hitsNode(setup_.camera, layerPoint);
}

void PhotoFlow::takePicture(std::function<void(bool, const std::string&)> done) {
  stage::Node* camera = setup_.camera;
  // One capture at a time: the two would share the one temporary file, and the second
  // would hide controls the first one's completion has already shown again.
  if (!camera || capturing_) return;
  capturing_ = true;
  camera->stopAllActions();
  for (stage::Node* n : {setup_.next, setup_.home, camera})
    if (n) n->setVisible(false);
  scene_.hideSoundBtn();
  for (stage::Node* n : setup_.hiddenForPicture) n->setVisible(false);
  showFrame();
  camera->setScale(1);
  scene_.setScaleY(1);  // the picture is taken without the banner squeeze
  scene_.playEffect(photo::cameraSound);
  std::weak_ptr<bool> alive = alive_;
  stage::captureScreen(photo::fileName, [alive, done = std::move(done)](bool ok, const std::string& path) {
    if (auto a = alive.lock(); a && *a) done(ok, path);
  });
}

void PhotoFlow::showFrame() {
  // Decoded on the first tap rather than with the scene, since most visits take no picture;
  // the capture's frame waits for the decode, so even the first picture is framed. Asked
  // once: a missing frame is one error line, and the picture is taken without it. The
  // sprite keeps the picture through the cache clears after a cross or a save.
  if (!frameAsked_) {
    frameAsked_ = true;
    overlay_->setPicture(photo::framePicture);
  }
  overlay_->setVisible(true);
}

void PhotoFlow::showControls() {
  if (setup_.camera) setup_.camera->stopAllActions();
  for (stage::Node* n : {setup_.next, setup_.home, setup_.camera})
    if (n) n->setVisible(true);
  if (setup_.nextStaysAtScaleZero && setup_.next) setup_.next->setScale(0);
  for (stage::Node* n : setup_.hiddenForPicture) n->setVisible(true);
  overlay_->setVisible(false);
}

void PhotoFlow::onScreenShot(bool succeeded) {
  capturing_ = false;
  scene_.enableSceneTouch();
  showControls();
  scene_.showSoundBtn();
  scene_.setSceneScale(&scene_);
  if (!succeeded) return;
  const std::string picture = stage::files().writablePath() + photo::fileName;
  if (!preview_->setPicture(picture)) return;  // the picture cache has said why
  // The picture has the frame's pixels; the preview shows it at 45 % of the design height
  // whatever the window. Cross and save are placed and sized in design points, as they are
  // on a 960 x 640 frame, so they keep their size and stay on the picture in any window.
  const stage::Size size = preview_->contentSize();
  const double viewScale = stage::director().view().scaleY();
  const auto px = [viewScale](double points) { return static_cast<float>(points * viewScale); };
  preview_->setScale(static_cast<float>(0.45 / viewScale));
  for (stage::Sprite* button : {cross_, save_}) button->setScale(px(kButtonScale));
  cross_->setPosition(size.width - px(80), size.height - px(80));
  save_->setPosition(size.width - px(80), size.height - px(570));
  preview_->setPosition(photo::previewShown);
}

bool PhotoFlow::hits(const stage::Sprite* button, stage::Vec2 layerPoint) const {
  return scene_.hitsNode(button, layerPoint);
}

bool PhotoFlow::handlePreviewTouch(stage::Vec2 layerPoint) {
  if (hits(cross_, layerPoint)) {
    dismissPreview();
    return true;
  }
  if (hits(save_, layerPoint)) {
    savePreview();
    return true;
  }
  return false;
}

void PhotoFlow::dismissPreview() {
  stage::textures().clear();
  scene_.playEffect(photo::buttonSound);
  preview_->runAction(stage::EaseCubicIn::create(stage::MoveTo::create(0.5, photo::previewAway)));
}

void PhotoFlow::savePreview() {
  using namespace stage;
  scene_.playEffect(photo::buttonSound);
  const bool toBack = setup_.saveDropsPreviewToBack;
  Sprite* preview = preview_;
  preview_->runAction(Sequence::create(Spawn::create(EaseCubicIn::create(MoveTo::create(0.5, photo::previewAway))),
                                       DelayTime::create(0.2), CallFunc::create([preview, toBack] {
                                         if (toBack) preview->setLocalZOrder(0);
                                         SendMessageWithParams(messages::savePhoto);
                                         textures().clear();
                                       })));
}

}  // namespace tutu
