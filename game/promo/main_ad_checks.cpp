// The promotion checks: a rules record and an exit record the host side left in the store are
// applied only once the promotion endpoint answers 200, and only when they have their shape.
#include "game/promo/main_ad.h"

#include <optional>

#include "protocol/promo_keys.h"
#include "protocol/settings_keys.h"
#include "stage/action/actions.h"
#include "stage/action/composite.h"
#include "stage/base/diagnostics.h"
#include "stage/node/sprite.h"
#include "stage/resource/texture_cache.h"

namespace tutu {

namespace {

constexpr int kStatusOk = 200;
constexpr stage::Vec2 kNewAppsCaptionAt{75.9f, 85.76f};
constexpr std::size_t kQuotedRecordLength = 120;  // enough of a record to recognise it in the trace

bool holdsNothing(const std::string& value) { return value.empty() || value == keys::kNull; }

// What the advertisement switch and the privacy switch of a rules record decide.
using Intro = mainAd::Intro;
struct SwitchRow {
  bool adSwitch;
  bool policySwitch;
  std::optional<bool> privacyButtonShown;  // nothing: left as it is
  std::optional<bool> overlayShowing;      // "isAdShowing"; nothing: left as it is
  Intro intro;                             // when the advertisement picture is ready
};
constexpr SwitchRow kSwitchRows[] = {
    {false, false, false, true, Intro::Advertisement},
    {false, true, false, true, Intro::Notice},
    {true, false, true, true, Intro::Advertisement},
    {true, true, std::nullopt, std::nullopt, Intro::Nothing},
};

const SwitchRow& rowFor(bool adSwitch, bool policySwitch) {
  for (const SwitchRow& row : kSwitchRows)
    if (row.adSwitch == adSwitch && row.policySwitch == policySwitch) return row;
  return kSwitchRows[0];
}

// The new-apps picture shows its four quarters in turn.
constexpr int kNewAppsCount = 4;

void reportRefusal(std::string_view key, const std::string& record, const promo::Refusal& refusal) {
  std::string quoted = record.substr(0, kQuotedRecordLength);
  if (record.size() > kQuotedRecordLength) quoted += "...";
  stage::reportError("promotion: the record \"" + std::string(key) + "\" " + refusal.reason +
                     " and is not applied: \"" + quoted + "\"");
}

}  // namespace

void mainAd::sendChecks() {
  rulesRecord_ = read(keys::rulesMetaResponce);
  if (rulesRecord_ != keys::kNull) sendCheck(&mainAd::onHttpRequestCompleted);
  exitRecord_ = read(keys::rulesExitMetaResponce);
  if (!exitImageReady_) {
    loadDefault2();
  } else {
    sendCheck(&mainAd::onHttpRequestCompleted2);
  }
}

void mainAd::sendCheck(void (mainAd::*completed)(const stage::HttpClient::Response&)) {
  // Set before sending, so that it holds for this request.
  http_.setConnectTimeout(kConnectTimeout);
  http_.setTimeout(kCheckTimeout);
  http_.get(read(keys::promoCheckUrl), kCheckTag,
            [this, completed](const stage::HttpClient::Response& response) { (this->*completed)(response); });
}

void mainAd::onHttpRequestCompleted(const stage::HttpClient::Response& response) {
  if (response.status != kStatusOk) return;
  rulesRecord_ = read(keys::rulesMetaResponce);
  if (holdsNothing(rulesRecord_)) return whenUncovered([this] { openNoticeAlone(); });

  const promo::Parsed<promo::RulesRecord> parsed = promo::parseRulesRecord(rulesRecord_);
  if (const auto* refusal = std::get_if<promo::Refusal>(&parsed))
    return reportRefusal(keys::rulesMetaResponce.name, rulesRecord_, *refusal);
  applyRules(std::get<promo::RulesRecord>(parsed));
}

void mainAd::openNoticeAlone() {
  newImg_->setOpacity(0);
  privacyBtn_->setVisible(false);
  enableSceneTouch();
  write(keys::isAdShowing, true);
  policyOpen_ = true;
  ++overlaysOpened_;
  afterOverlay(kIntroDelay, [this] { panelTimeline_.play("policyInComing", false); });
}

void mainAd::applyRules(const promo::RulesRecord& rules) {
  adSwitch_ = rules.adSwitch;
  policySwitch_ = rules.policySwitch;
  newAppIds_ = rules.newAppIds;
  adAppId_ = rules.adAppId;
  write(keys::useCase, rules.useCase);
  write(keys::load, rules.load);
  write(keys::show, rules.show);

  const std::string newImagePath = read(keys::newImagePath);
  if (thumbImageReady_ && newImagePath != keys::kNull) {
    if (auto picture = loadOutsidePicture(newImagePath, {kNewAppsQuarter, kNewAppsQuarter}, 2, "new-apps")) {
      newImg_->setTexture(std::move(picture), newImagePath);
      showNewApps();
    }
  }

  const bool adPicture = loadAdPicture();
  const SwitchRow& row = rowFor(adSwitch_, policySwitch_);
  if (row.privacyButtonShown) privacyBtn_->setVisible(*row.privacyButtonShown);
  // The flag says an overlay covers the menu. Without the advertisement picture none comes
  // in, and a set flag would leave the menu deaf with nothing on it.
  if (row.overlayShowing && adPicture) write(keys::isAdShowing, *row.overlayShowing);
  if (adAppId_.empty()) write(keys::isAdShowing, false);
  if (!adPicture) return;

  // Nothing comes in behind the exit dialog: the overlay waits until the dialog is out.
  const Intro intro = row.intro;
  whenUncovered([this, intro] {
    enableSceneTouch();
    afterOverlay(kIntroDelay, [this, intro] { whenUncovered([this, intro] { bringIn(intro); }); });
  });
}

void mainAd::bringIn(Intro intro) {
  if (intro == Intro::Nothing) return;
  ++overlaysOpened_;
  if (intro == Intro::Advertisement) panelTimeline_.play("adIncoming", false);
  if (intro == Intro::Notice) {
    policyOpen_ = true;
    panelTimeline_.play("policyInComing", false);
  }
}

bool mainAd::loadAdPicture() {
  const std::string adImagePath = read(keys::adImagePath);
  if (!adImageReady_ || adImagePath == keys::kNull) return false;
  auto picture = loadOutsidePicture(adImagePath, adSlot_, 1, "advertisement");
  if (!picture) return false;
  // Drawn in the layout's place for it, so its cross stays where the layout puts it.
  ad_->setTexture(std::move(picture), adImagePath);
  ad_->setContentSize(adSlot_);
  return true;
}

std::shared_ptr<stage::Texture> mainAd::loadOutsidePicture(const std::string& path, stage::Size slot, int parts,
                                                           const char* what) {
  // Sharp on the densest screens the art is baked for, and no larger.
  constexpr float kSharpDensity = 2;
  const float scale = kSharpDensity * static_cast<float>(parts);
  std::shared_ptr<stage::Texture> picture =
      stage::textures().loadOutside(path, {slot.width * scale, slot.height * scale});
  if (!picture)
    stage::reportError(std::string("promotion: the ") + what + " picture \"" + path + "\" cannot be loaded");
  return picture;
}

void mainAd::showQuarter(stage::Sprite* sprite, int quarter, stage::Size slot) {
  const std::shared_ptr<stage::Texture>& picture = sprite->texture();
  if (!picture) return;
  const stage::Size part{static_cast<float>(picture->width()) / 2, static_cast<float>(picture->height()) / 2};
  const int column = quarter % 2, row = quarter / 2;
  const stage::Vec2 origin{static_cast<float>(column) * part.width, static_cast<float>(row) * part.height};
  sprite->setTextureRect({origin, part});
  sprite->setContentSize(slot);
}

void mainAd::showNewApps() {
  thumbFrame_ = 0;
  showQuarter(newImg_, thumbFrame_, {kNewAppsQuarter, kNewAppsQuarter});
  newImg_->setVisible(true);
  newImg_->setOpacity(255);
  newAppImages_->setPosition(kNewAppsCaptionAt);
  newAppImages_->setVisible(true);
  newAppImages_->setOpacity(255);
  animateNewApps();
}

void mainAd::animateNewApps() {
  constexpr int kNewAppsTag = 0x4e41;
  if (getActionByTag(kNewAppsTag)) return;  // one cycle is enough
  auto round = stage::Sequence::create(stage::DelayTime::create(kNewAppsStep), stage::CallFunc::create([this] {
                                         thumbFrame_ = (thumbFrame_ + 1) % kNewAppsCount;
                                         showQuarter(newImg_, thumbFrame_, {kNewAppsQuarter, kNewAppsQuarter});
                                       }));
  runAction(stage::RepeatForever::create(std::move(round)))->setTag(kNewAppsTag);
}

void mainAd::onHttpRequestCompleted2(const stage::HttpClient::Response& response) {
  // The back key built the default dialog while the check was out: it stays while it is in,
  // and a failed check has nothing to add to it.
  if (exitOpen_) return;
  if (response.status != kStatusOk || !exitImageReady_) {
    if (!exit_.root) loadDefault2();
    return;
  }

  exitRecord_ = read(keys::rulesExitMetaResponce);
  const promo::Parsed<promo::ExitRecord> parsed = promo::parseExitRecord(exitRecord_);
  if (const auto* refusal = std::get_if<promo::Refusal>(&parsed)) {
    reportRefusal(keys::rulesExitMetaResponce.name, exitRecord_, *refusal);
    return loadDefault2();
  }
  exitIds_ = std::get<promo::ExitRecord>(parsed).exitIds;
  buildLandscapeExit();
}

}  // namespace tutu
