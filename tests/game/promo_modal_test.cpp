// The exit dialog holds the menu while it is in: no reopen left over from an earlier overlay,
// no late promotion check and no hanging one lets a tap on the dialog reach what lies behind.
#include <gtest/gtest.h>

#include <functional>

#include "game/promo/main_ad.h"
#include "protocol/settings_keys.h"
#include "stage/director/director.h"
#include "tests/game/front_play.h"
#include "tests/game/promo_play.h"

namespace tutu::testing {
namespace {

// Opens the main menu through MenuVisit, brings the exit dialog in with the back key, and then
// taps and waits to see whether anything gets past it. Four tests reach that state differently:
// with an overlay just closed, with a rules check held back, with an exit check that hangs, and
// with one that answers late. Three of them hand the open dialog to dialogHolds, which also closes
// it, so a test that needs the dialog afterwards has to press back again. Game time moves only
// through the harness, while PromoServer's replies come in real time.
constexpr double kSettle = mainAd::kOverlaySeconds + 0.1;
constexpr double kIntroDone = mainAd::kIntroDelay + mainAd::kOverlaySeconds + 0.1;

// The parameter is the banner height given to MenuVisit.
class PromoModal : public ::testing::TestWithParam<int> {};

// The dialog is in and stays in: taps on its card, over the menu's play button and over the
// advertisement's place, reach nothing, and the next back takes it out. False when the menu
// was left meanwhile.
bool dialogHolds(MenuVisit& visit) {
  GameHarness& game = visit.game;
  mainAd& panel = visit.panel();
  EXPECT_TRUE(panel.isExitOpen());
  EXPECT_FALSE(read(keys::touchState));
  EXPECT_TRUE(visit.isOnCanvas("text/yes"));
  // Links opened on the way to the dialog must not count against these taps.
  visit.opened.clear();
  for (const char* behind : {"playBtn", "ad", "moreGames"}) {
    game.tap(behind);
    // Gives a tap that got through time to change the scene before the name is read.
    game.advance(0.2);
    if (game.sceneName() != "MainMenu") {
      ADD_FAILURE() << "a tap on the dialog over \"" << behind << "\" left the menu";
      // Returns here because panel came from the menu just left and must not be used below.
      return false;
    }
  }
  EXPECT_TRUE(visit.opened.empty());
  EXPECT_TRUE(panel.isExitOpen());
  // The taps must not have hit "yes" either, which ends the game.
  EXPECT_FALSE(stage::director().hasEnded());

  game.back();
  EXPECT_FALSE(panel.isExitOpen());
  game.advance(kSettle);
  EXPECT_FALSE(visit.isOnCanvas("text/yes"));
  EXPECT_TRUE(read(keys::touchState));
  return true;
}

TEST_P(PromoModal, NoReopenLeftFromBeforeOpensTheMenuUnderTheExitDialog) {
  PromoServer server;
  struct Case {
    const char* label;
    bool withAd;
    std::function<void(GameHarness&)> reachDialog;
  };
  const Case cases[] = {
      {"back before the start-up wait is over", false,
       [](GameHarness& game) {
         game.advance(1.5);
         game.back();
         // Counted from the back press, so the whole start-up wait runs out with the dialog in.
         game.advance(mainAd::kStartBlockSeconds);
       }},
      {"back, back, back", false,
       [](GameHarness& game) {
         game.advance(5);
         // An odd number of presses leaves the dialog in: open, close, open, the last only 0.1 s
         // after the closing one.
         for (int i = 0; i < 3; ++i) {
           game.back();
           game.advance(0.1);
         }
       }},
      {"no, then back", false,
       [](GameHarness& game) {
         game.advance(5);
         game.back();
         game.advance(kSettle);
         game.tap("text/no");
         game.advance(0.1);
         game.back();
       }},
      {"the advertisement's cross, then back", true,
       [](GameHarness& game) {
         game.advance(5);
         game.tap("ad/cross");
         game.advance(0.3);  // the advertisement is fading, no longer counted as shown
         game.back();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PromoStore store;
    if (c.withAd)
      store = {.rules = rulesRecord("on", "off", kFourApps, "com.tutu.pets"),
               .adPicture = true,
               .checkUrl = server.url("/ok")};
    MenuVisit visit(store, GetParam());
    if (c.withAd) {
      ASSERT_TRUE(visit.answerChecks());
      visit.game.advance(kIntroDone);
      // From 251 up the advertisement counts as shown; its cross is tapped only after that.
      ASSERT_GE(visit.game.node("ad")->opacity(), 251);
    }
    c.reachDialog(visit.game);
    visit.game.advance(1);  // every reopen left from before is due by now
    if (!dialogHolds(visit)) continue;
    visit.game.tap("playBtn");  // and the menu is the child's again
    EXPECT_TRUE(settledIn(visit.game, "GamePlaySceneSelection", 3));
  }
}

TEST_P(PromoModal, ARulesCheckAnsweringBehindTheDialogBringsItsOverlayInOnlyOnceTheDialogIsOut) {
  struct Case {
    const char* label;
    std::string rules;
    bool adComesIn;  // otherwise the privacy notice
  };
  // In these rows the policy switch decides: "off" brings the advertisement even with its own
  // switch off, "on" brings the notice.
  const Case cases[] = {
      {"advertisement", rulesRecord("on", "off", kFourApps, "com.tutu.pets"), true},
      {"advertisement, no switch on", rulesRecord("off", "off", kFourApps, "com.tutu.pets"), true},
      {"privacy notice", rulesRecord("off", "on", kFourApps, "com.tutu.pets"), false},
      {"empty record", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new server for each case, because release() is never undone and a reused one would answer
    // "/held" at once.
    PromoServer server;
    MenuVisit visit({.rules = c.rules, .adPicture = true, .checkUrl = server.url("/held")}, GetParam());
    GameHarness& game = visit.game;
    mainAd& panel = visit.panel();
    game.advance(1.5);
    game.back();
    ASSERT_TRUE(panel.isExitOpen());
    // "/held" gives no reply before this, so the answer is certain to arrive after the dialog
    // opened.
    server.release();
    ASSERT_TRUE(visit.answerChecks());
    // Long enough for the overlay to have come in fully, had the dialog not held it back.
    game.advance(kIntroDone);
    EXPECT_LT(game.node("ad")->opacity(), 251);
    EXPECT_FALSE(visit.isOnCanvas("modal/btnOk"));
    EXPECT_FALSE(read(keys::touchState));
    game.tap("ad");  // the dialog's card lies over the advertisement's place
    game.advance(kSettle);
    EXPECT_TRUE(visit.opened.empty());
    EXPECT_TRUE(panel.isExitOpen());

    game.tap("text/no");
    // Covers both steps in turn: the dialog going out, then the intro delay and the overlay coming
    // in.
    game.advance(kSettle + kIntroDone);
    EXPECT_FALSE(panel.isExitOpen());
    EXPECT_EQ(game.node("ad")->opacity() >= 251, c.adComesIn);
    EXPECT_EQ(visit.isOnCanvas("modal/btnOk"), !c.adComesIn);
    // Set for the privacy notice as well as for the advertisement.
    EXPECT_TRUE(read(keys::isAdShowing));
    // and what came in goes out as it always does
    game.back();
    game.advance(kSettle);
    EXPECT_LT(game.node("ad")->opacity(), 251);
    EXPECT_FALSE(visit.isOnCanvas("modal/btnOk"));
    EXPECT_FALSE(read(keys::isAdShowing));
    EXPECT_TRUE(read(keys::touchState));
  }
}

TEST_P(PromoModal, WhileTheExitCheckHangsTheBackKeyBringsTheDefaultDialog) {
  // Declared before visit and so destroyed after it: the menu is torn down while "/stall" still
  // keeps its client waiting.
  PromoServer server;
  MenuVisit visit({.exit = kExitRecord, .exitPicture = true, .checkUrl = server.url("/stall")}, GetParam());
  GameHarness& game = visit.game;
  mainAd& panel = visit.panel();
  game.advance(1);
  ASSERT_EQ(panel.checksInFlight(), 1u);
  game.back();
  EXPECT_TRUE(panel.isExitOpen());
  ASSERT_NE(panel.exitDialog(), nullptr);
  EXPECT_FALSE(panel.isLandscapeExit());
  game.advance(kSettle);
  EXPECT_TRUE(visit.isOnCanvas("text/no"));
  game.tap("text/no");
  EXPECT_FALSE(panel.isExitOpen());
  game.advance(mainAd::kStartBlockSeconds);
  EXPECT_FALSE(visit.isOnCanvas("text/no"));
  EXPECT_TRUE(read(keys::touchState));
  // The check hung all along, so the default dialog opened and closed without its answer.
  EXPECT_EQ(panel.checksInFlight(), 1u);

  game.back();
  game.advance(kSettle);
  ASSERT_TRUE(dialogHolds(visit));
  // dialogHolds took the dialog out, so it is opened afresh to reach "yes".
  game.back();
  game.advance(kSettle);
  game.tap("text/yes");
  EXPECT_TRUE(stage::director().hasEnded());
}

TEST_P(PromoModal, AnExitCheckAnsweringWhileTheDefaultDialogIsInLeavesItIn) {
  PromoServer server;
  MenuVisit visit({.exit = kExitRecord, .exitPicture = true, .checkUrl = server.url("/held")}, GetParam());
  GameHarness& game = visit.game;
  mainAd& panel = visit.panel();
  game.advance(1);
  game.back();
  ASSERT_TRUE(panel.isExitOpen());
  stage::Node* dialog = panel.exitDialog();
  server.release();
  ASSERT_TRUE(visit.answerChecks());
  // The same node as before the answer: the late exit record did not swap the dialog under the
  // player.
  EXPECT_EQ(panel.exitDialog(), dialog);
  game.advance(kSettle);
  ASSERT_TRUE(dialogHolds(visit));
}

INSTANTIATE_TEST_SUITE_P(Banner, PromoModal, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
