// The exit dialogs and the back key: the default dialog asks whether to leave; the landscape
// one also offers two promoted apps and a "rate us" button.
#include "game/promo/main_ad.h"

#include <cstdlib>

#include "game/core/host_messages.h"
#include "game/promo/promo_assets.h"
#include "protocol/message_names.h"
#include "protocol/settings_keys.h"
#include "stage/base/diagnostics.h"
#include "stage/director/director.h"
#include "stage/event/listeners.h"
#include "stage/layout/layout_reader.h"
#include "stage/node/sprite.h"

namespace tutu {

namespace {

constexpr float kPortraitLift = 80;
constexpr int kBackKeyPriority = 3;

// The quarters of the exit picture each pair shows ("exitAd_0" first; quarters left to right,
// top to bottom). One assignment for every draw, so the pictures always belong to the ids the
// pair offers: pair 0 offers ids 0 and 1 (the bottom row), pair 1 ids 2 and 3 (the top row).
constexpr int kExitQuarters[2][2] = {{2, 3}, {0, 1}};

}  // namespace

void mainAd::loadDefault2() {
  enableSceneTouch();
  policyBackSpare_ = false;
  startBlock_ = false;
  exitOpen_ = false;
  listenForBack();
  if (!buildExitDialog(promo_assets::exitDialog, false)) return;
  if (stage::Node* picture = rig_.need(exit_.text, "Sprite_1"))
    picture->setPosition(picture->position() + stage::Vec2{0, kPortraitLift});
}

bool mainAd::buildExitDialog(const char* layout, bool landscape) {
  // A dialog built on top of another takes its place: the one below is never shown again,
  // and its buttons must not answer in the new one's space.
  if (exit_.root) exit_.root->removeFromParent();
  exit_ = ExitDialog{};

  std::unique_ptr<stage::Node> root = stage::loadLayout(layout);
  if (!root) return false;
  root->setAnchorPoint({0.5f, 0.5f});
  root->setPosition(kLayoutAt);
  root->setGlobalZOrder(kOverlayGlobalZ);
  exit_.root = add(std::move(root), 0);
  exit_.landscape = landscape;

  LayoutRig rig(landscape ? "landscape exit dialog" : "exit dialog");
  exit_.text = rig.need(exit_.root, "text");
  exit_.yes = rig.need(exit_.text, "yes");
  exit_.no = rig.need(exit_.text, "no");
  if (landscape) {
    exit_.rateus = rig.need(exit_.text, "rateus");
    exit_.apps = {rig.need<stage::Sprite>(exit_.text, "exitAd_0"), rig.need<stage::Sprite>(exit_.text, "exitAd_1")};
  }
  exit_.timeline = rig.timeline(exit_.root, layout);
  if (!rig.complete()) return false;
  exit_.timeline.gotoFrameAndPause(0);
  return true;
}

void mainAd::listenForBack() {
  if (backListener_) return;  // a second dialog must not make one press count twice
  backListener_ = std::make_shared<stage::KeyListener>();
  backListener_->onReleased = [this](stage::Key key) { onBackReleased(key); };
  stage::director().eventDispatcher().addListenerFixed(backListener_, kBackKeyPriority);
}

void mainAd::buildLandscapeExit() {
  if (!buildExitDialog(promo_assets::exitDialogLand, true)) return;
  startBlock_ = false;
  exitOpen_ = false;
  listenForBack();

  const std::string exitImagePath = read(keys::exitImagePath);
  if (exitImagePath == keys::kNull) return loadDefault2();
  std::shared_ptr<stage::Texture> picture = loadOutsidePicture(exitImagePath, {kExitQuarter, kExitQuarter}, 2, "exit");
  if (!picture) return loadDefault2();
  for (stage::Sprite* app : exit_.apps) app->setTexture(picture, exitImagePath);
  exitPair_ = std::rand() % 2;
  showExitPair();
}

void mainAd::showExitPair() {
  for (std::size_t i = 0; i < exit_.apps.size(); ++i)
    showQuarter(exit_.apps[i], kExitQuarters[exitPair_][i], {kExitQuarter, kExitQuarter});
}

void mainAd::drawExitPair() {
  if (!exit_.landscape) return;
  exitPair_ = std::rand() % 2;
  showExitPair();
}

// ---- The back key: the first row that applies is taken.

void mainAd::onBackReleased(stage::Key key) {
  if (key != stage::Key::Back) return;
  // The exit check is still out: the child who wants to leave gets the default dialog now.
  if (!exit_.root) loadDefault2();
  struct BackRow {
    bool (mainAd::*applies)() const;
    void (mainAd::*effect)();
  };
  static constexpr BackRow kBackRows[] = {
      {&mainAd::adShownWithPicture, &mainAd::backClosesAd},
      {&mainAd::noticeInFirstBack, &mainAd::backClosesNoticeFirst},
      {&mainAd::noticeInSpareBack, &mainAd::backClosesNoticeSpare},
      {&mainAd::nothingOpen, &mainAd::backOpensExit},
      {&mainAd::onlyNoticeOpen, &mainAd::backClosesNotice},
      {&mainAd::exitIsOpen, &mainAd::backClosesExit},
  };
  for (const BackRow& row : kBackRows) {
    if (!(this->*row.applies)()) continue;
    (this->*row.effect)();
    return;
  }
}

bool mainAd::adShownWithPicture() const { return adIsShown() && anyPictureReady(); }

// The privacy notice is in: the exit dialog hides the privacy button too, so the hidden
// button alone would let the back key spend itself on a notice that is not there.
bool mainAd::noticeInFirstBack() const {
  return policyOpen_ && !privacyBtn_->isVisible() && !anyPictureReady() && !policyBackUsed_;
}
bool mainAd::noticeInSpareBack() const {
  return policyOpen_ && !privacyBtn_->isVisible() && !anyPictureReady() && policyBackSpare_;
}
bool mainAd::nothingOpen() const { return !exitOpen_ && !policyOpen_; }
bool mainAd::onlyNoticeOpen() const { return !exitOpen_ && policyOpen_; }

void mainAd::backClosesAd() { closeAd(false); }

void mainAd::backClosesNoticeFirst() {
  policyBackUsed_ = true;
  closeNotice();
}

void mainAd::backClosesNoticeSpare() {
  policyBackSpare_ = false;
  closeNotice();
}

void mainAd::backOpensExit() {
  drawExitPair();
  exit_.timeline.play("exitIn", false);
  exitOpen_ = true;
  ++overlaysOpened_;
  SendMessageWithParams(messages::hideAd);
  applyPrivacyButtonRule();
  panelTimeline_.play("policyOutGoing", false);
  disableSceneTouch();
  setMenuEnabled(false);
}

void mainAd::backClosesNotice() {
  drawExitPair();
  closeNotice();
}

void mainAd::backClosesExit() {
  exitOpen_ = false;
  if (onMain_) SendMessageWithParams(messages::hideAd);
  afterOverlay(kOverlaySeconds, [this] { giveMenuBack(false); });
  exit_.timeline.play("exitOut", false);
}

// ---- Touches on the exit dialog, in the space of its "text".

void mainAd::touchExitDialog(stage::Vec2 p) {
  auto hits = [p](const stage::Node* node) {
    return node && node->parent() && node->boundingBox().contains(node->parent()->convertToNodeSpace(p));
  };
  if (!exit_.root) return;
  if (hits(exit_.no)) return closeExitDialog();
  if (hits(exit_.rateus)) {
    closeExitDialog();
    return openStorePage(kThisGameStoreId);
  }
  for (std::size_t i = 0; i < exit_.apps.size(); ++i) {
    if (!hits(exit_.apps[i])) continue;
    const std::string id = exitIds_[static_cast<std::size_t>(exitPair_) * 2 + i];
    exitOpen_ = false;
    SendMessageWithParams(messages::hideAd);
    openStorePage(id);
    exit_.timeline.play("exitOut", false);
    afterOverlay(kOverlaySeconds, [this] { giveMenuBack(false); });
    return;
  }
  if (hits(exit_.yes)) stage::director().end();
}

void mainAd::closeExitDialog() {
  exitOpen_ = false;
  SendMessageWithParams(messages::hideAd);
  exit_.timeline.play("exitOut", false);
  afterOverlay(kOverlaySeconds, [this] { giveMenuBack(false); });
}

}  // namespace tutu
