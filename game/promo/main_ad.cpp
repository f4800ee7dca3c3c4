// The promotion panel: its creation, its touches and the steps every overlay shares.
#include "game/promo/main_ad.h"

#include <utility>

#include "game/core/host_messages.h"
#include "game/promo/promo_assets.h"
#include "protocol/settings_keys.h"
#include "stage/action/actions.h"
#include "stage/action/composite.h"
#include "stage/director/director.h"
#include "stage/layout/layout_reader.h"
#include "stage/node/sprite.h"
#include "stage/resource/files.h"
#include "stage/ui/menu.h"

namespace tutu {

namespace {

constexpr float kLinkNudge = 6;
constexpr int kShownOpacity = 251;  // the advertisement counts as shown from here up

// The node's bounding box (in its parent's space) holds the point given in world space.
bool contains(const stage::Node* node, stage::Vec2 world) {
  if (!node || !node->parent()) return false;
  return node->boundingBox().contains(node->parent()->convertToNodeSpace(world));
}

void hide(stage::Node* node) {
  if (!node) return;
  node->setVisible(false);
  node->setOpacity(0);
}

}  // namespace

std::unique_ptr<mainAd> mainAd::createmainAd(stage::Menu* menu, stage::Node* layer) {
  auto panel = std::make_unique<mainAd>();
  if (!panel->init() || !panel->initWith(menu, layer)) return nullptr;
  return panel;
}

mainAd::~mainAd() {
  if (backListener_) stage::director().eventDispatcher().removeListener(backListener_.get());
}

bool mainAd::initWith(stage::Menu* menu, stage::Node* layer) {
  setName("mainAd");
  menu_ = menu;
  layer_ = layer;
  rulesRecord_.clear();
  exitRecord_.clear();

  onMain_ = read(keys::isOnMain, false);
  adImageReady_ = read(keys::downloadAdImageComplete, false);
  thumbImageReady_ = read(keys::downloadThumbImageComplete, false);
  exitImageReady_ = read(keys::downloadExitImageComplete, false);

  registerTouchListener();
  write(keys::isAdShowing, false);
  if (!loadPanel()) return false;

  if (!adImageReady_) hide(ad_);
  if (!thumbImageReady_) hide(newImg_);

  // Nothing answers until the exit dialog is ready; should a check never come back, the
  // menu still wakes after a few seconds, and the back key brings the default dialog.
  startBlock_ = true;
  disableSceneTouch();
  runAction(stage::Sequence::create(stage::DelayTime::create(kStartBlockSeconds), stage::CallFunc::create([this] {
                                      startBlock_ = false;
                                      reopenUnlessCovered();
                                    })));
  listenForBack();

  sendChecks();
  return true;
}

bool mainAd::loadPanel() {
  std::unique_ptr<stage::Node> root = stage::loadLayout(promo_assets::panel);
  if (!root) return false;
  root->setAnchorPoint({0.5f, 0.5f});
  root->setPosition(kLayoutAt);
  root->setGlobalZOrder(kOverlayGlobalZ);
  root_ = add(std::move(root), 0);

  ad_ = rig_.need<stage::Sprite>(root_, "ad");
  adCross_ = rig_.need(root_, "ad/cross");
  newImg_ = rig_.need<stage::Sprite>(root_, "newImg");
  newAppImages_ = rig_.need(root_, "newImg/newAppImages");
  privacyBtn_ = rig_.need(root_, "privacyBtn");
  noticeCross_ = rig_.need(root_, "modal/cross");
  link_ = rig_.need(root_, "modal/link");
  btnOk_ = rig_.need(root_, "modal/btnOk");
  panelTimeline_ = rig_.timeline(root_, promo_assets::panel);
  if (!rig_.complete()) return false;

  adSlot_ = ad_->contentSize();
  link_->setPosition(link_->position() + stage::Vec2{kLinkNudge, 0});
  panelTimeline_.gotoFrameAndPause(0);
  return true;
}

void mainAd::onEnter() {
  loadAd::onEnter();
  rig_.attachTimelines();
}

bool mainAd::onTouchBegan(const stage::Touch& touch) {
  if (startBlock_) return false;
  const stage::Vec2 p = touch.location;
  // Nothing behind the exit dialog takes a touch while it is in.
  if (!isSceneTouchEnable() || exitOpen_) {
    touchExitDialog(p);
    return false;
  }
  if (adIsShown() && contains(adCross_, p)) {
    closeAd(false);
    return false;
  }
  if (adIsShown() && contains(ad_, p)) {
    closeAd(true);
    return false;
  }
  if (newImg_->isVisible() && !policyOpen_ && contains(newImg_, p)) {
    disableSceneTouch();
    openStorePage(newAppIds_[thumbFrame_]);
    afterOverlay(kOverlaySeconds, [this] { giveMenuBack(false); });
    return false;
  }
  if (privacyBtn_->isVisible() && contains(privacyBtn_, p)) {
    disableSceneTouch();
    privacyBtn_->setVisible(false);
    link_->setVisible(true);
    panelTimeline_.play("policyInComing", false);
    write(keys::isAdShowing, true);
    policyOpen_ = true;
    ++overlaysOpened_;
    afterOverlay(kOverlaySeconds, [this] { giveMenuBack(false); });
    return false;
  }
  if (!privacyBtn_->isVisible() && (contains(noticeCross_, p) || contains(btnOk_, p))) {
    closeNotice();
    return false;
  }
  touchExitDialog(p);
  return false;
}

bool mainAd::adIsShown() const { return ad_ && ad_->opacity() >= kShownOpacity; }

void mainAd::closeAd(bool openStore) {
  disableSceneTouch();
  panelTimeline_.play("adOutGoing", false);
  const int opened = overlaysOpened_;
  afterOverlay(kOverlaySeconds, [this, openStore, opened] {
    // The exit dialog the back key brought in meanwhile stays in.
    if (opened == overlaysOpened_) exitOpen_ = false;
    if (openStore) openStorePage(adAppId_);
    giveMenuBack(true);
  });
}

void mainAd::closeNotice() {
  disableSceneTouch();
  applyPrivacyButtonRule();
  link_->setVisible(false);
  policyOpen_ = false;
  panelTimeline_.play("policyOutGoing", false);
  afterOverlay(kOverlaySeconds, [this] { giveMenuBack(true); });
}

void mainAd::applyPrivacyButtonRule() { privacyBtn_->setVisible(!(!adSwitch_ && policySwitch_)); }

void mainAd::afterOverlay(double seconds, std::function<void()> then) {
  runAction(stage::Sequence::create(stage::DelayTime::create(seconds), stage::CallFunc::create(std::move(then))));
}

void mainAd::giveMenuBack(bool overlayGone) {
  if (overlayGone && !policyOpen_) write(keys::isAdShowing, false);
  reopenUnlessCovered();
}

void mainAd::reopenUnlessCovered() {
  // A reopen left by an earlier close, or by the start-up wait, must not open the gate under
  // the exit dialog: with the gate open, a tap on the dialog's card would reach the menu.
  if (exitOpen_) return;
  enableSceneTouch();
  setMenuEnabled(true);
  if (heldIntro_) std::exchange(heldIntro_, nullptr)();
}

void mainAd::whenUncovered(std::function<void()> intro) {
  if (exitOpen_) {
    heldIntro_ = std::move(intro);  // comes in once the dialog has gone out
    return;
  }
  intro();
}

void mainAd::setMenuEnabled(bool on) {
  if (menu_) menu_->setEnabled(on);
}

void mainAd::openStorePage(const std::string& id) const {
  // Ids come from the host side's records: only a real package id makes a store link.
  if (const std::optional<std::string> link = promo::storeLinkFor(id)) stage::files().openURL(*link);
}

}  // namespace tutu
