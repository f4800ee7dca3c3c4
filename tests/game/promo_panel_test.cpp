// The promotion panel as a child and a parent meet it on the main menu: nothing is asked of
// the network on a fresh launch, the back key opens and closes the exit dialog, "no" keeps
// the game and "yes" ends it, the privacy notice comes and goes on every try, and the back key
// does nothing on any other scene.
#include <gtest/gtest.h>

#include "game/activities/spa/game_play_scene_spa.h"
#include "game/front/main_menu.h"
#include "game/promo/main_ad.h"
#include "protocol/promo_keys.h"
#include "protocol/settings_keys.h"
#include "stage/director/director.h"
#include "stage/node/label.h"
#include "tests/game/front_play.h"
#include "tests/game/promo_play.h"

namespace tutu::testing {
namespace {

constexpr double kSettle = mainAd::kOverlaySeconds + 0.1;

class PromoPanel : public ::testing::TestWithParam<int> {};

TEST_P(PromoPanel, AFreshLaunchAsksNothingAndHasTheDefaultExitDialogAtOnce) {
  PromoServer server;
  GameHarness game;
  write(keys::promoCheckUrl, server.url("/ok"));
  if (GetParam()) game.reply("returnFromBanner", {{"bundleid", std::to_string(GetParam())}});
  ASSERT_TRUE(reachMainMenu(game));
  mainAd* panel = runningLayer<MainMenu>()->promotionPanel();
  ASSERT_NE(panel, nullptr);

  EXPECT_EQ(panel->checksInFlight(), 0u);
  ASSERT_NE(panel->exitDialog(), nullptr);
  EXPECT_FALSE(panel->isLandscapeExit());
  EXPECT_FALSE(panel->isStartBlocked());
  EXPECT_TRUE(read(keys::touchState));
  EXPECT_FALSE(game.node("ad")->isVisible());
  EXPECT_FALSE(game.node("newImg")->isVisible());
  EXPECT_TRUE(game.node("privacyBtn")->isVisible());
  game.advance(6);
  EXPECT_EQ(server.requests(), 0);
}

TEST_P(PromoPanel, BackOpensTheExitDialogBackOrNoCloseItAndYesEndsTheGame) {
  MenuVisit visit({}, GetParam());
  GameHarness& game = visit.game;
  mainAd& panel = visit.panel();
  game.advance(1.5);  // the menu's greeting is over, its buttons answer

  auto openWithBack = [&] {
    game.clearHostLog();
    game.back();
    EXPECT_TRUE(panel.isExitOpen());
    EXPECT_EQ(game.hostMessageNames(), std::vector<std::string>{"hideAd"});
    game.advance(kSettle);
    EXPECT_TRUE(visit.isOnCanvas("text/yes"));
    EXPECT_FALSE(game.node("privacyBtn")->isVisible());
    // the menu below is closed while the dialog is in
    game.tap("playBtn");
    game.advance(0.2);
    EXPECT_EQ(game.sceneName(), "MainMenu");
  };
  auto expectClosed = [&] {
    EXPECT_FALSE(panel.isExitOpen());
    game.advance(kSettle);
    EXPECT_FALSE(visit.isOnCanvas("text/yes"));
    EXPECT_TRUE(read(keys::touchState));
    EXPECT_FALSE(read(keys::isAdShowing));
  };

  openWithBack();
  game.back();  // the very next back takes it out again
  expectClosed();

  openWithBack();
  game.clearHostLog();
  game.tap("text/no");
  EXPECT_EQ(game.hostMessageNames(), std::vector<std::string>{"hideAd"});
  expectClosed();
  EXPECT_FALSE(stage::director().hasEnded());

  openWithBack();
  game.tap("text/yes");
  EXPECT_TRUE(stage::director().hasEnded());
}

TEST_P(PromoPanel, WithTheDialogClosedItsButtonsDoNotAnswer) {
  MenuVisit visit({}, GetParam());
  GameHarness& game = visit.game;
  game.advance(1.5);
  // where "yes" and "no" sit while the dialog is in: nothing there now but the menu
  for (stage::Vec2 p : {stage::Vec2{350, 248}, stage::Vec2{610, 248}}) game.tap(p);
  game.advance(kSettle);
  EXPECT_FALSE(stage::director().hasEnded());
  EXPECT_FALSE(visit.panel().isExitOpen());
}

TEST_P(PromoPanel, ThePrivacyNoticeComesInAndGoesOutOnEveryTry) {
  // Rules with the advertisement switch on keep the privacy button after the notice closes.
  PromoServer server;
  MenuVisit visit({.rules = rulesRecord("on", "on", kFourApps, "com.tutu.pets"), .checkUrl = server.url("/ok")},
                  GetParam());
  GameHarness& game = visit.game;
  ASSERT_TRUE(visit.answerChecks());
  mainAd& panel = visit.panel();
  game.advance(1.5);

  enum Closer { Ok, Cross, Back };
  for (Closer closer : {Ok, Back, Cross, Back, Ok, Back, Cross}) {
    SCOPED_TRACE(closer);
    game.tap("privacyBtn");
    EXPECT_TRUE(read(keys::isAdShowing));
    EXPECT_FALSE(read(keys::touchState));
    game.advance(kSettle);
    EXPECT_TRUE(panel.isPolicyOpen());
    EXPECT_TRUE(visit.isOnCanvas("modal/btnOk"));
    EXPECT_TRUE(game.node("modal/link")->isVisible());
    EXPECT_TRUE(read(keys::touchState));
    game.tap("moreGames");  // the menu below ignores it
    EXPECT_TRUE(visit.opened.empty());

    if (closer == Back) game.back();
    if (closer == Ok) game.tap("modal/btnOk");
    if (closer == Cross) game.tap("modal/cross");
    EXPECT_FALSE(panel.isPolicyOpen());
    game.advance(kSettle);
    EXPECT_FALSE(visit.isOnCanvas("modal/btnOk"));
    EXPECT_FALSE(read(keys::isAdShowing));
    EXPECT_TRUE(read(keys::touchState));
    EXPECT_TRUE(game.node("privacyBtn")->isVisible());
    EXPECT_FALSE(panel.isExitOpen());
  }
  // and the menu is the child's again
  game.tap("playBtn");
  EXPECT_TRUE(settledIn(game, "GamePlaySceneSelection", 3));
}

TEST_P(PromoPanel, OnAFreshLaunchTheNoticeGoesOutByBackAndTheButtonWithIt) {
  MenuVisit visit({}, GetParam());
  GameHarness& game = visit.game;
  game.advance(1.5);
  game.tap("privacyBtn");
  game.advance(kSettle);
  EXPECT_TRUE(visit.isOnCanvas("modal/btnOk"));
  game.back();
  game.advance(kSettle);
  EXPECT_FALSE(visit.isOnCanvas("modal/btnOk"));
  EXPECT_FALSE(visit.panel().isExitOpen());
  EXPECT_FALSE(read(keys::isAdShowing));
  // with no rules the privacy switch is on and the advertisement switch off: the button goes
  EXPECT_FALSE(game.node("privacyBtn")->isVisible());
  game.back();
  EXPECT_TRUE(visit.panel().isExitOpen());
}

// The desktop game shows no adverts and collects nothing: the notice says so, names the one
// thing that may go out (the news check, only when a grown-up set one up), and its last line
// is text, not a link that leads nowhere.
TEST_P(PromoPanel, TheNoticeIsTrueOfTheGameAndHasNoFakeLink) {
  MenuVisit visit({}, GetParam());
  GameHarness& game = visit.game;
  game.advance(1.5);
  game.tap("privacyBtn");
  game.advance(kSettle);
  std::string notice;
  for (const char* line : {"modal/line1", "modal/line2", "modal/line3", "modal/line4", "modal/line5", "modal/link"}) {
    const auto* label = dynamic_cast<const stage::Label*>(game.node(line));
    ASSERT_NE(label, nullptr) << line;
    notice += label->text() + " ";
  }
  SCOPED_TRACE(notice);
  for (const char* untrue : {"partner", "identifier", "Adverts may", "store page"})
    EXPECT_EQ(notice.find(untrue), std::string::npos) << untrue;
  for (const char* said : {"collects nothing", "no adverts", "news check"})
    EXPECT_NE(notice.find(said), std::string::npos) << said;
  const stage::Color body = game.node("modal/line2")->color(), last = game.node("modal/link")->color();
  EXPECT_TRUE(body == last) << "the last line looks like a link";
  game.tap("modal/link");
  game.advance(kSettle);
  EXPECT_TRUE(visit.opened.empty());
}

TEST_P(PromoPanel, OnTheHubAndInAnActivityTheBackKeyDoesNothing) {
  {
    MenuVisit visit({}, GetParam());
    GameHarness& game = visit.game;
    game.advance(1.2);
    game.tap("playBtn");
    ASSERT_TRUE(settledIn(game, "GamePlaySceneSelection", 3));
    game.advance(1);
    game.clearHostLog();
    for (int i = 0; i < 3; ++i) {
      game.back();
      game.advance(0.6);
    }
    EXPECT_EQ(game.sceneName(), "GamePlaySceneSelection");
    EXPECT_TRUE(game.hostLog().empty());
    EXPECT_EQ(game.findNode("exitMenu/text"), nullptr);
    EXPECT_FALSE(stage::director().hasEnded());
  }
  GameHarness game({.launch = false});
  openFirstScene(&GamePlaySceneSpa::createScene, GetParam());
  game.advance(1);
  game.clearHostLog();
  game.back();
  game.advance(0.6);
  EXPECT_EQ(game.sceneName(), "GamePlaySceneSpa");
  EXPECT_TRUE(game.hostLog().empty());
  EXPECT_FALSE(stage::director().hasEnded());
}

INSTANTIATE_TEST_SUITE_P(Banner, PromoPanel, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
