// The promotion panel over the main menu: an advertisement picture with its cross, a
// picture of four new apps that cycles through its quarters, the privacy notice, and the exit
// dialog the back key opens. What it shows beyond its default content comes from the records
// the host side leaves in the settings store, applied only after the promotion check answers.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "game/core/game_identity.h"
#include "game/promo/promo_records.h"
#include "game/scene_base/layout_rig.h"
#include "game/scene_base/load_ad.h"
#include "stage/base/geometry.h"
#include "stage/director/director.h"
#include "stage/net/http.h"

namespace stage {
class KeyListener;
class Menu;
class Sprite;
class Texture;
enum class Key;
}  // namespace stage

namespace tutu {

// This game's own store page, for "rate us".
inline constexpr const char* kThisGameStoreId = "com.tutu.ballet";

class mainAd : public loadAd {
 public:
  // `menu` may be null (the main menu passes none); `layer` is the scene it lies over.
  static std::unique_ptr<mainAd> createmainAd(stage::Menu* menu, stage::Node* layer);
  ~mainAd() override;

  // Builds the default exit dialog and listens for the back key.
  void loadDefault2();
  // Shows the next quarter of the new-apps picture every 0.7 s, forever.
  void animateNewApps();

  static constexpr double kStartBlockSeconds = 4;
  static constexpr double kOverlaySeconds = 0.5;  // every open and close holds the gate this long
  static constexpr double kIntroDelay = 0.1;
  static constexpr double kNewAppsStep = 0.7;
  static constexpr double kConnectTimeout = 4;
  // A check that connected and then hangs gives up after this long.
  static constexpr double kCheckTimeout = 8;
  static constexpr float kNewAppsQuarter = 150;
  static constexpr float kExitQuarter = 200;
  static constexpr const char* kCheckTag = "Get Response";
  // Every layout of the panel lies centred on the canvas, above everything of the menu.
  static constexpr stage::Vec2 kLayoutAt{480, 320};
  static constexpr float kOverlayGlobalZ = 20;

  // What a rules record brings in over the menu once its advertisement picture is ready.
  enum class Intro { Advertisement, Notice, Nothing };

  // What the panel shows and knows, for the game's tests and tools.
  bool adSwitch() const { return adSwitch_; }
  bool policySwitch() const { return policySwitch_; }
  bool isExitOpen() const { return exitOpen_; }
  bool isPolicyOpen() const { return policyOpen_; }
  bool isStartBlocked() const { return startBlock_; }
  bool isLandscapeExit() const { return exit_.landscape; }
  int exitPair() const { return exitPair_; }
  int thumbFrame() const { return thumbFrame_; }
  const std::array<std::string, 4>& newAppIds() const { return newAppIds_; }
  const std::array<std::string, 4>& exitIds() const { return exitIds_; }
  const std::string& adAppId() const { return adAppId_; }
  // The exit dialog now in use (the default one, or the landscape one with the app pictures).
  stage::Node* exitDialog() const { return exit_.root; }
  // Checks sent and not yet answered.
  std::size_t checksInFlight() const { return http_.inFlight(); }

 protected:
  bool onTouchBegan(const stage::Touch& touch) override;  // never claims the touch
  void onEnter() override;

 private:
  bool initWith(stage::Menu* menu, stage::Node* layer);
  bool loadPanel();

  // The two promotion checks and what their answers apply.
  void sendChecks();
  void sendCheck(void (mainAd::*completed)(const stage::HttpClient::Response&));
  void onHttpRequestCompleted(const stage::HttpClient::Response& response);
  void onHttpRequestCompleted2(const stage::HttpClient::Response& response);
  void applyRules(const promo::RulesRecord& rules);
  void showNewApps();
  bool loadAdPicture();
  // A picture the host side left, decoded now and no larger than a whole of `parts` x `parts`
  // slots needs; null (with an error line naming `what`) when it cannot be shown.
  static std::shared_ptr<stage::Texture> loadOutsidePicture(const std::string& path, stage::Size slot, int parts,
                                                            const char* what);
  // Shows quarter 0 to 3 (left to right, top to bottom) of the sprite's picture in `slot`.
  static void showQuarter(stage::Sprite* sprite, int quarter, stage::Size slot);
  void bringIn(Intro intro);
  void openNoticeAlone();

  // The exit dialogs.
  bool buildExitDialog(const char* layout, bool landscape);
  void listenForBack();
  void buildLandscapeExit();
  void showExitPair();
  void drawExitPair();
  void onBackReleased(stage::Key key);
  void touchExitDialog(stage::Vec2 p);
  void closeExitDialog();

  // Rows of the back-key table.
  bool adShownWithPicture() const;
  bool noticeInFirstBack() const;
  bool noticeInSpareBack() const;
  bool nothingOpen() const;
  bool onlyNoticeOpen() const;
  bool exitIsOpen() const { return exitOpen_; }
  void backClosesAd();
  void backClosesNoticeFirst();
  void backClosesNoticeSpare();
  void backOpensExit();
  void backClosesNotice();
  void backClosesExit();

  // Shared steps of opening and closing.
  void closeAd(bool openStore);
  void closeNotice();
  void applyPrivacyButtonRule();
  void afterOverlay(double seconds, std::function<void()> then);
  void giveMenuBack(bool overlayGone);
  void reopenUnlessCovered();
  // Runs what brings an overlay in now, or once the exit dialog is out again.
  void whenUncovered(std::function<void()> intro);
  void setMenuEnabled(bool on);
  void openStorePage(const std::string& id) const;
  bool adIsShown() const;
  bool anyPictureReady() const { return adImageReady_ || thumbImageReady_; }

  stage::Menu* menu_ = nullptr;
  stage::Node* layer_ = nullptr;  // kept, never used: the panel changes nothing of its scene
  std::string rulesRecord_;
  std::string exitRecord_;

  // Copies taken when the panel is created.
  bool onMain_ = false;
  bool adImageReady_ = false;
  bool thumbImageReady_ = false;
  bool exitImageReady_ = false;

  // The promotion state the records fill.
  bool adSwitch_ = false;
  bool policySwitch_ = true;
  std::array<std::string, 4> newAppIds_;
  std::string adAppId_;
  std::array<std::string, 4> exitIds_;
  int exitPair_ = 0;

  bool startBlock_ = true;
  bool exitOpen_ = false;
  bool policyOpen_ = false;
  bool policyBackUsed_ = false;
  bool policyBackSpare_ = true;
  int thumbFrame_ = 0;
  int overlaysOpened_ = 0;           // counts every overlay brought in
  std::function<void()> heldIntro_;  // an overlay that waits for the exit dialog to go out

  LayoutRig rig_{"promotion panel"};
  stage::Node* root_ = nullptr;
  stage::Sprite* ad_ = nullptr;
  stage::Size adSlot_;  // the advertisement's place in the layout, whatever its picture's size
  stage::Node* adCross_ = nullptr;
  stage::Sprite* newImg_ = nullptr;
  stage::Node* newAppImages_ = nullptr;
  stage::Node* privacyBtn_ = nullptr;
  stage::Node* noticeCross_ = nullptr;
  stage::Node* link_ = nullptr;
  stage::Node* btnOk_ = nullptr;
  TimelineRef panelTimeline_;

  struct ExitDialog {
    stage::Node* root = nullptr;
    stage::Node* text = nullptr;
    stage::Node* yes = nullptr;
    stage::Node* no = nullptr;
    stage::Node* rateus = nullptr;         // landscape only
    std::array<stage::Sprite*, 2> apps{};  // landscape only: "exitAd_0", "exitAd_1"
    TimelineRef timeline;
    bool landscape = false;
  };
  ExitDialog exit_;
  std::shared_ptr<stage::KeyListener> backListener_;

  // Owned, so leaving the menu cancels a check still waiting and its answer never arrives.
  stage::HttpClient http_{stage::director().mainQueue(), kGameName};
};

}  // namespace tutu
