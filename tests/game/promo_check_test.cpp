// The promotion check against an endpoint the test runs itself: the host side's records apply
// only after a 200, row by row as the switches say; any other answer, no answer or no address
// keeps the panel as created; records that break their shape are refused whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "game/promo/main_ad.h"
#include "protocol/settings_keys.h"
#include "stage/director/director.h"
#include "stage/node/sprite.h"
#include "tests/game/front_play.h"
#include "tests/game/promo_play.h"

namespace tutu::testing {
namespace {

// The time from the answer until an overlay has come all the way in, with 0.1 s, three frames, to
// spare. The advertisement test also waits this long for it to leave.
constexpr double kIntroDone = mainAd::kIntroDelay + mainAd::kOverlaySeconds + 0.1;

// The launch defaults the rules record would overwrite.
constexpr int kLaunchUseCase = 2, kLaunchLoad = 5, kLaunchShow = 1;

// The panel as created: nothing of the records applied.
void expectDefaults(MenuVisit& visit) {
  // These checks cover both records: the switches, the three numbers and the new apps' picture
  // come from the rules record, the landscape exit dialog from the exit record.
  GameHarness& game = visit.game;
  mainAd& panel = visit.panel();
  EXPECT_FALSE(game.node("newImg")->isVisible());
  // Throughout these tests an opacity of 251 or more means the advertisement is in, and anything
  // below that means it is not.
  EXPECT_LT(game.node("ad")->opacity(), 251);
  EXPECT_TRUE(game.node("privacyBtn")->isVisible());
  EXPECT_FALSE(read(keys::isAdShowing));
  EXPECT_FALSE(panel.adSwitch());
  EXPECT_TRUE(panel.policySwitch());
  EXPECT_EQ(read(keys::useCase), kLaunchUseCase);
  EXPECT_EQ(read(keys::load), kLaunchLoad);
  EXPECT_EQ(read(keys::show), kLaunchShow);
  // A failed ASSERT leaves this helper but not the test that called it, so the caller goes on to
  // its next case.
  ASSERT_NE(panel.exitDialog(), nullptr);
  EXPECT_FALSE(panel.isLandscapeExit());
  EXPECT_FALSE(panel.isStartBlocked());
}

// The parameter is the banner setting, so each test here runs once without a banner and once with
// the phone's.
class PromoCheck : public ::testing::TestWithParam<int> {};

TEST_P(PromoCheck, OnlyA200AppliesTheRecords) {
  PromoServer server;
  struct Case {
    const char* label;
    std::string url;
    bool applies;
  };
  // The closed port has nobody listening, so that connection fails, while "/missing" does get an
  // answer, just not a 200. With an empty address there is nowhere to ask.
  const Case cases[] = {
      {"200", server.url("/ok"), true},
      {"404", server.url("/missing"), false},
      {"closed port", "http://127.0.0.1:" + std::to_string(closedPort()) + "/ok", false},
      {"no address", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case gets a visit of its own, made after the server and gone before it, so nothing
    // applied by the 200 is left for the cases that expect the defaults.
    MenuVisit visit(everythingTheHostGives(c.url), GetParam());
    ASSERT_TRUE(visit.answerChecks());
    visit.game.advance(kIntroDone);
    if (!c.applies) {
      expectDefaults(visit);
      continue;
    }
    EXPECT_TRUE(visit.game.node("newImg")->isVisible());
    EXPECT_TRUE(visit.game.node("newImg/newAppImages")->isVisible());
    EXPECT_GE(visit.game.node("ad")->opacity(), 251);
    EXPECT_TRUE(visit.panel().isLandscapeExit());
    // The record's 7, 8 and 9 all differ from the launch values 2, 5 and 1, so a number that was
    // not applied cannot pass unnoticed.
    EXPECT_EQ(read(keys::useCase), 7);
    EXPECT_EQ(read(keys::load), 8);
    EXPECT_EQ(read(keys::show), 9);
    EXPECT_TRUE(visit.errors.empty());
  }
}

TEST_P(PromoCheck, WhileTheEndpointNeverAnswersTheGameGoesOnAndWakesAfterFourSeconds) {
  PromoServer server;
  MenuVisit visit(everythingTheHostGives(server.url("/stall")), GetParam());
  GameHarness& game = visit.game;
  mainAd& panel = visit.panel();
  const auto framesBefore = stage::director().frameCount();

  game.advance(3.5);
  // 3.5 s at 30 frames a second are 105 frames: the waiting requests do not hold up the frame
  // loop. Both are still out, one for the rules and one for the exit record.
  EXPECT_EQ(stage::director().frameCount() - framesBefore, 105u);
  EXPECT_EQ(panel.checksInFlight(), 2u);
  EXPECT_TRUE(panel.isStartBlocked());
  EXPECT_EQ(panel.exitDialog(), nullptr);
  game.tap("privacyBtn");  // nothing answers yet
  EXPECT_FALSE(panel.isPolicyOpen());
  EXPECT_FALSE(game.node("newImg")->isVisible());

  // 3.5 + 0.6 s is just past the four seconds after which the menu wakes without an answer.
  game.advance(0.6);
  EXPECT_FALSE(panel.isStartBlocked());
  EXPECT_TRUE(read(keys::touchState));
  game.tap("privacyBtn");
  EXPECT_TRUE(panel.isPolicyOpen());
  game.advance(0.6);
  game.tap("modal/btnOk");
  EXPECT_FALSE(panel.isPolicyOpen());
  game.advance(0.6);
  // the exit check is still out: the back key brings the default dialog all the same
  game.back();
  EXPECT_TRUE(panel.isExitOpen());
  ASSERT_NE(panel.exitDialog(), nullptr);
  EXPECT_FALSE(panel.isLandscapeExit());
  // Waking up and building the default dialog leave both requests running; neither step gives up
  // on the answer.
  EXPECT_EQ(panel.checksInFlight(), 2u);
}

TEST_P(PromoCheck, TheSwitchesDecideTheButtonTheFlagAndWhatComesIn) {
  PromoServer server;
  enum class Shows { Ad, Notice, Nothing };
  struct Row {
    const char* ad;
    const char* policy;
    const char* adApp;
    bool button;
    bool adShowing;
    Shows shows;
  };
  // The button shows when the first switch is exactly "on". The notice comes in when the policy
  // switch is "on" and the first is not, nothing comes in when both are, and the advertisement
  // comes in otherwise. Case and spaces count, so "on " with "ON" behaves like "off" with "off".
  const Row rows[] = {
      {"off", "off", "com.tutu.pets", false, true, Shows::Ad},
      {"off", "on", "com.tutu.pets", false, true, Shows::Notice},
      {"on", "off", "com.tutu.pets", true, true, Shows::Ad},
      {"on", "on", "com.tutu.pets", true, false, Shows::Nothing},  // both left as they were
      {"on ", "ON", "com.tutu.pets", false, true, Shows::Ad},      // neither is "on"
      {"ON", "on", "com.tutu.pets", false, true, Shows::Notice},
      // an empty eighth field: the flag ends false whatever the switches say
      {"off", "off", "", false, false, Shows::Ad},
      {"on", "off", "", true, false, Shows::Ad},
      {"off", "on", "", false, false, Shows::Notice},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.ad) + "/" + row.policy + "/" + row.adApp);
    MenuVisit visit({.rules = rulesRecord(row.ad, row.policy, kFourApps, row.adApp),
                     .adPicture = true,
                     .checkUrl = server.url("/ok")},
                    GetParam());
    ASSERT_TRUE(visit.answerChecks());
    // The button and the flag are settled as soon as the answer is handled, so they are checked
    // before the intro's time has passed. What comes in can be judged only after it.
    EXPECT_EQ(visit.game.node("privacyBtn")->isVisible(), row.button);
    EXPECT_EQ(read(keys::isAdShowing), row.adShowing);
    visit.game.advance(kIntroDone);
    EXPECT_EQ(visit.game.node("ad")->opacity() >= 251, row.shows == Shows::Ad);
    EXPECT_EQ(visit.panel().isPolicyOpen(), row.shows == Shows::Notice);
    EXPECT_EQ(visit.isOnCanvas("modal/btnOk"), row.shows == Shows::Notice);
    EXPECT_EQ(visit.panel().adAppId(), row.adApp);
    // The numbers are applied in every row, even in the one where nothing comes in.
    EXPECT_EQ(read(keys::useCase), 7);
  }
}

TEST_P(PromoCheck, WithoutTheAdvertisementPictureNothingComesInAndTheMenuStaysAwake) {
  PromoServer server;
  MenuVisit visit({.rules = rulesRecord("off", "off", kFourApps, "com.tutu.pets"), .checkUrl = server.url("/ok")},
                  GetParam());
  ASSERT_TRUE(visit.answerChecks());
  visit.game.advance(1.2);
  // With both switches "off" the advertisement would be due and the flag true, as the table above
  // has it. The missing picture stops both, yet the record itself was applied: the privacy button
  // is hidden.
  EXPECT_FALSE(read(keys::isAdShowing));
  EXPECT_FALSE(visit.game.node("privacyBtn")->isVisible());
  visit.game.tap("playBtn");
  EXPECT_TRUE(settledIn(visit.game, "GamePlaySceneSelection", 3));
}

TEST_P(PromoCheck, AnEmptyRulesRecordAtTheAnswerBringsThePrivacyNoticeIn) {
  PromoServer server;
  // An empty rules record is not a broken one. It counts as an answer that calls for the notice,
  // whereas an empty exit record is refused in the next test.
  MenuVisit visit({.rules = "", .checkUrl = server.url("/ok")}, GetParam());
  ASSERT_TRUE(visit.answerChecks());
  EXPECT_TRUE(read(keys::isAdShowing));
  visit.game.advance(kIntroDone);
  EXPECT_TRUE(visit.isOnCanvas("modal/btnOk"));
  // The back key closes the notice here, and closing it also clears the flag and gives the menu
  // its touch back.
  visit.game.back();
  visit.game.advance(0.6);
  EXPECT_FALSE(visit.isOnCanvas("modal/btnOk"));
  EXPECT_FALSE(read(keys::isAdShowing));
  EXPECT_TRUE(read(keys::touchState));
}

TEST_P(PromoCheck, RecordsThatBreakTheirShapeAreRefusedWholeAndNamedInTheTrace) {
  PromoServer server;
  struct Case {
    std::string rules;
    std::string exit;
    const char* named;
  };
  const std::string goodRules = rulesRecord("on", "off", kFourApps, "com.tutu.pets");
  // The first seven cases break the rules record: a number that is a word, empty or followed by a
  // letter, fields missing or too many, a fifth id, a lone word. The last five break the exit
  // record: no picture part, an opening or closing tag missing, two ids instead of four, nothing
  // at all.
  const Case cases[] = {
      {rulesRecord("on", "off", kFourApps, "com.tutu.pets", "useCase=seven|load=8|show=9"), kExitRecord,
       "rulesMetaResponce"},
      {rulesRecord("on", "off", kFourApps, "com.tutu.pets", "useCase=7|load=|show=9"), kExitRecord,
       "rulesMetaResponce"},
      {rulesRecord("on", "off", kFourApps, "com.tutu.pets", "useCase=7|load=8|show=9x"), kExitRecord,
       "rulesMetaResponce"},
      {"adSwitch=on|policySwitch=off|7|8|9|ids=a.b|x|adApp=a.b", kExitRecord, "rulesMetaResponce"},
      {goodRules + "|tenth=1", kExitRecord, "rulesMetaResponce"},
      {rulesRecord("on", "off", kFourApps + ",com.tutu.five", "com.tutu.pets"), kExitRecord, "rulesMetaResponce"},
      {"on", kExitRecord, "rulesMetaResponce"},
      {goodRules, "<ids>a.b,c.d,e.f,g.h</ids>", "rulesExitMetaResponce"},
      {goodRules, "a.b,c.d,e.f,g.h</ids><img>x</img>", "rulesExitMetaResponce"},
      {goodRules, "<ids>a.b,c.d,e.f,g.h<img>x</img>", "rulesExitMetaResponce"},
      {goodRules, "<ids>a.b,c.d</ids><img>x</img>", "rulesExitMetaResponce"},
      {goodRules, "", "rulesExitMetaResponce"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rules + " / " + c.exit);
    MenuVisit visit({.rules = c.rules,
                     .exit = c.exit,
                     .adPicture = true,
                     .newPicture = true,
                     .exitPicture = true,
                     .checkUrl = server.url("/ok")},
                    GetParam());
    ASSERT_TRUE(visit.answerChecks());
    visit.game.advance(kIntroDone);
    // One line for the broken record and none for the good one. It is an ASSERT because the next
    // line reads the first entry.
    ASSERT_EQ(visit.errors.size(), 1u);
    EXPECT_NE(visit.errors[0].find(std::string("\"") + c.named + "\""), std::string::npos) << visit.errors[0];
    const bool rulesBroken = std::string(c.named) == "rulesMetaResponce";
    if (rulesBroken) {
      EXPECT_FALSE(visit.game.node("newImg")->isVisible());
      EXPECT_LT(visit.game.node("ad")->opacity(), 251);
      EXPECT_EQ(read(keys::useCase), kLaunchUseCase);
      EXPECT_FALSE(visit.panel().adSwitch());
      EXPECT_TRUE(visit.game.node("privacyBtn")->isVisible());
      // The two records stand alone: a refused rules record does not keep the good exit record
      // from being applied, and the branch below checks the reverse.
      EXPECT_TRUE(visit.panel().isLandscapeExit());
    } else {
      EXPECT_TRUE(visit.game.node("newImg")->isVisible());
      ASSERT_NE(visit.panel().exitDialog(), nullptr);
      EXPECT_FALSE(visit.panel().isLandscapeExit());
      // Some of these records hold four well-formed ids, but a refused record leaves none of them
      // behind.
      EXPECT_EQ(visit.panel().exitIds(), (std::array<std::string, 4>{}));
    }
  }
}

TEST_P(PromoCheck, ATapOnTheNewAppsOpensTheStorePageOfTheQuarterShown) {
  PromoServer server;
  const std::array<std::string, 4> ids = {"com.tutu.pets", "com.tutu.cars", "not a package", "com.tutu.cakes"};
  // With both switches "on" neither the advertisement nor the notice comes in, so nothing covers
  // the new apps when they are tapped.
  MenuVisit visit({.rules = rulesRecord("on", "on", ids[0] + "," + ids[1] + "," + ids[2] + "," + ids[3], "com.ad.app"),
                   .newPicture = true,
                   .checkUrl = server.url("/ok")},
                  GetParam());
  ASSERT_TRUE(visit.answerChecks());
  GameHarness& game = visit.game;
  auto* newImg = dynamic_cast<stage::Sprite*>(game.node("newImg"));
  // The picture holds four quarters of 150 x 150, two by two, and the frame number is also the
  // index of the id: frame 3 starts at (150, 150) and belongs to com.tutu.cakes.
  constexpr stage::Vec2 kQuarters[] = {{0, 0}, {150, 0}, {0, 150}, {150, 150}};
  std::set<int> seen;
  for (int round = 0; round < 9; ++round) {
    // Read before the tap, which itself takes frames, so the quarter and the id are compared for
    // the same moment.
    const int shown = visit.panel().thumbFrame();
    seen.insert(shown);
    EXPECT_EQ(newImg->textureRect().origin, kQuarters[shown]);
    visit.opened.clear();
    game.tap("newImg");
    if (shown == 2) {
      EXPECT_TRUE(visit.opened.empty());  // an id that is no package id opens nothing
    } else {
      EXPECT_EQ(visit.opened, std::vector<std::string>{"market://details?id=" + ids[shown]});
    }
    game.advance(0.5);  // the quarters move on meanwhile
  }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(game.sceneName(), "MainMenu");
}

TEST_P(PromoCheck, TheExitPicturesAlwaysBelongToTheIdsOffered) {
  PromoServer server;
  // A fixed seed makes the draws of std::rand repeat from run to run, so whether ten rounds bring
  // both pairs does not depend on luck.
  std::srand(7);
  MenuVisit visit({.exit = kExitRecord, .exitPicture = true, .checkUrl = server.url("/ok")}, GetParam());
  ASSERT_TRUE(visit.answerChecks());
  GameHarness& game = visit.game;
  mainAd& panel = visit.panel();
  ASSERT_TRUE(panel.isLandscapeExit());
  const std::array<std::string, 4> ids = {"com.exit.zero", "com.exit.one", "com.exit.two", "com.exit.three"};
  // pair 0 offers ids 0 and 1 and shows the picture's bottom row, pair 1 ids 2 and 3 and its top row
  constexpr stage::Vec2 kShown[2][2] = {{{0, 200}, {200, 200}}, {{0, 0}, {200, 0}}};
  auto* app0 = dynamic_cast<stage::Sprite*>(game.node("text/exitAd_0"));
  auto* app1 = dynamic_cast<stage::Sprite*>(game.node("text/exitAd_1"));
  std::set<int> pairs;
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    const int pair = panel.exitPair();
    pairs.insert(pair);
    EXPECT_EQ(app0->textureRect().origin, kShown[pair][0]);
    EXPECT_EQ(app1->textureRect().origin, kShown[pair][1]);
    if (round > 0) {  // round 0 shows the pair drawn when the check completed
      EXPECT_TRUE(panel.isExitOpen());
      game.advance(0.6);
      visit.opened.clear();
      const int side = round % 2;
      game.tap(side ? "text/exitAd_1" : "text/exitAd_0");
      // Pair and side give the id's index: pair 1 with side 1 is 1 * 2 + 1 = 3, com.exit.three,
      // whose picture starts at (200, 0).
      EXPECT_EQ(visit.opened, std::vector<std::string>{"market://details?id=" + ids[pair * 2 + side]});
      EXPECT_FALSE(panel.isExitOpen());
      game.advance(0.6);
    }
    game.back();  // a new pair
  }
  EXPECT_EQ(pairs.size(), 2u);
}

TEST_P(PromoCheck, RateUsOpensThisGamesOwnStorePage) {
  PromoServer server;
  MenuVisit visit({.exit = kExitRecord, .exitPicture = true, .checkUrl = server.url("/ok")}, GetParam());
  ASSERT_TRUE(visit.answerChecks());
  // Past the four seconds after which the menu is awake in any case, so the back key is answered.
  visit.game.advance(4.1);
  visit.game.back();
  visit.game.advance(0.6);
  visit.game.tap("text/rateus");
  EXPECT_EQ(visit.opened, std::vector<std::string>{std::string("market://details?id=") + kThisGameStoreId});
  EXPECT_FALSE(visit.panel().isExitOpen());
}

TEST_P(PromoCheck, AnExitRecordWithoutItsPictureGivesTheDefaultDialog) {
  PromoServer server;
  MenuVisit visit({.exit = kExitRecord, .exitPicture = true, .checkUrl = server.url("/ok")}, GetParam());
  // Written after the visit has stored its own path and before the answer is handled, because the
  // path must already be "NULL" when the exit record is applied.
  write(keys::exitImagePath, "NULL");  // the flag says ready, the path says none
  ASSERT_TRUE(visit.answerChecks());
  mainAd& panel = visit.panel();
  ASSERT_NE(panel.exitDialog(), nullptr);
  EXPECT_FALSE(panel.isLandscapeExit());
  EXPECT_EQ(visit.game.findNode("exitAd_0"), nullptr);
  visit.game.back();
  visit.game.advance(0.6);
  EXPECT_TRUE(visit.isOnCanvas("text/no"));
  visit.game.tap("text/no");
  EXPECT_FALSE(panel.isExitOpen());
}

TEST_P(PromoCheck, TheAdvertisementGoesByItsCrossItsOwnTapOrBackAndOnlyItsTapOpensTheStore) {
  PromoServer server;
  struct Case {
    const char* label;
    const char* tap;  // empty: the back key
    bool opensStore;
  };
  const Case cases[] = {{"cross", "ad/cross", false}, {"advertisement", "ad", true}, {"back", "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MenuVisit visit({.rules = rulesRecord("on", "off", kFourApps, "com.tutu.pets"),
                     .exit = kExitRecord,
                     .adPicture = true,
                     .exitPicture = true,
                     .checkUrl = server.url("/ok")},
                    GetParam());
    GameHarness& game = visit.game;
    ASSERT_TRUE(visit.answerChecks());
    game.advance(kIntroDone);
    ASSERT_GE(game.node("ad")->opacity(), 251);
    ASSERT_TRUE(read(keys::isAdShowing));
    game.tap("moreGames");  // the menu below stays still
    EXPECT_TRUE(visit.opened.empty());

    // An empty string starts with its terminating zero, so this picks the back key for the last
    // case.
    if (*c.tap) {
      game.tap(c.tap);
    } else {
      game.back();
    }
    // The advertisement is on its way out and touch is off until it is gone, so a second tap
    // cannot reach the menu in between.
    EXPECT_FALSE(read(keys::touchState));
    EXPECT_TRUE(visit.opened.empty());  // a store page only once the advertisement is gone
    game.advance(kIntroDone);
    EXPECT_LT(game.node("ad")->opacity(), 251);
    EXPECT_FALSE(read(keys::isAdShowing));
    EXPECT_TRUE(read(keys::touchState));
    // The back press is used up by the advertisement: it does not bring in the exit dialog as
    // well.
    EXPECT_FALSE(visit.panel().isExitOpen());
    EXPECT_EQ(visit.opened, c.opensStore ? std::vector<std::string>{"market://details?id=com.tutu.pets"}
                                         : std::vector<std::string>{});
    EXPECT_EQ(game.sceneName(), "MainMenu");
  }
}

INSTANTIATE_TEST_SUITE_P(Banner, PromoCheck, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
