// The main menu as a child meets it: the banner on entry, the title that answers a tap
// only when it is ready, buttons that stay still under the promotion overlay, and a play
// button that opens the hub once however often it is hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/front/main_menu.h"
#include "protocol/settings_keys.h"
#include "stage/director/director.h"
#include "stage/particle/particle_system.h"
#include "stage/resource/files.h"
#include "tests/game/front_play.h"

namespace tutu::testing {
namespace {

using Params = stage::Bridge::Params;
const Params kBannerRequest = {{"bundleid", "loadADMob"}};

// The host has answered the banner request before the menu opens, or never.
struct BannerCase {
  const char* label;
  bool bannerKnown;
  std::vector<HostMessage> onEntry;
  std::vector<HostMessage> onPlay;  // from the play tap until the hub has settled
};

// The host answers the launch's banner request with a 64-pixel banner.
void reportBanner(GameHarness& game) {
  game.reply("returnFromBanner", {{"bundleid", "64"}});
  game.step();
}

std::vector<BannerCase> bannerCases() {
  return {
      {"no banner height",
       false,
       {{0, "hideAd", {}}, {0, "loadAdMobBanner", kBannerRequest}},
       // the menu's request, its show and interstitial, then the hub and its exit object
       // each asking again
       {{0, "loadAdMobBanner", kBannerRequest},
        {0, "showAd", {}},
        {0, "requestAdMobInterstitial", {}},
        {0, "loadAdMobBanner", kBannerRequest},
        {0, "loadAdMobBanner", kBannerRequest}}},
      {"banner height known",
       true,
       {{0, "hideAd", {}}, {0, "showAd", {}}},
       {{0, "showAd", {}},
        {0, "showAd", {}},
        {0, "requestAdMobInterstitial", {}},
        {0, "showAd", {}},
        {0, "showAd", {}}}},
  };
}

MainMenu* menuOf(GameHarness& game) { return dynamic_cast<MainMenu*>(game.node("MainMenu")); }

TEST(MainMenu, EnteringHidesTheBannerThenFitsUnderItOrAsksForIt) {
  for (const BannerCase& c : bannerCases()) {
    SCOPED_TRACE(c.label);
    GameHarness game;
    if (c.bannerKnown) reportBanner(game);
    ASSERT_TRUE(settledIn(game, "Splash", 2));
    game.clearHostLog();
    ASSERT_TRUE(reachMainMenu(game));
    EXPECT_EQ(game.hostLog(), c.onEntry);
    EXPECT_TRUE(read(keys::bannerAllowed));
    EXPECT_TRUE(read(keys::isOnMain));
    EXPECT_FLOAT_EQ(menuOf(game)->scaleY(), c.bannerKnown ? 1.0f - 64.0f / 640 : 1.0f);
  }
}

TEST(MainMenu, TheBackdropFillsTheWholeStripTheBannerFrees) {
  GameHarness game;
  game.reply("returnFromBanner", {{"bundleid", "64"}});
  ASSERT_TRUE(reachMainMenu(game));
  // In the menu's own space the squeezed canvas ends at 640; the strip above must be dark
  // from edge to edge.
  const stage::Rect strip = game.node("backdrop")->boundingBox();
  EXPECT_FLOAT_EQ(strip.origin.x, 0.0f);
  EXPECT_FLOAT_EQ(strip.origin.y, 640.0f);
  EXPECT_GE(strip.size.width, 960.0f);
  EXPECT_GE(strip.size.height * menuOf(game)->scaleY(), 64.0f);
}

TEST(MainMenu, TheTitleAnswersOnlyAfterTheGreetingAndThenRestsBeforeTheNextTap) {
  GameHarness game;
  ASSERT_TRUE(reachMainMenu(game));
  auto titleAnswers = [&] { return occurrences(game.sounds(), "welcome.mp3"); };
  struct Step {
    double waitBefore;  // seconds since the previous step
    bool answers;
  };
  // The greeting comes 1 s after the fade; the title then needs 1.3 s between answers.
  const std::vector<Step> steps = {{0.5, false}, {0.6, true}, {0.6, false}, {0.4, false}, {0.5, true}, {0.2, false}};
  int answered = 0;
  for (const Step& s : steps) {
    game.advance(s.waitBefore);
    auto* burst = dynamic_cast<stage::ParticleSystem*>(game.node("Particle_5"));
    const bool burstBefore = burst->isEmitting();
    game.tap("title");
    answered += s.answers;
    EXPECT_EQ(titleAnswers(), answered) << "tap at " << stage::director().elapsed();
    if (s.answers) {
      EXPECT_TRUE(burst->isEmitting() && !burstBefore);
    }
  }
  EXPECT_EQ(occurrences(game.sounds(), "sounds/welcome.mp3"), 1);
  EXPECT_EQ(game.sceneName(), "MainMenu");
}

TEST(MainMenu, WhileThePromotionOverlayShowsNoButtonReacts) {
  GameHarness game;
  std::vector<std::string> opened;
  stage::files().setUrlOpener([&](const std::string& url) { opened.push_back(url); });
  ASSERT_TRUE(reachMainMenu(game));
  game.advance(1.5);
  game.clearHostLog();
  const auto soundsBefore = game.sounds().size();

  write(keys::isAdShowing, true);
  for (const char* button : {"moreGames", "title", "playBtn"}) game.tap(button);
  game.advance(1);
  EXPECT_EQ(game.sceneName(), "MainMenu");
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(game.hostLog().empty());
  EXPECT_EQ(occurrences(game.sounds(), "sounds/selection.mp3"), 0);
  EXPECT_EQ(occurrences(game.sounds(), "welcome.mp3"), 0);

  // Once the overlay is gone, more games opens our store page and keeps the menu.
  write(keys::isAdShowing, false);
  game.tap("moreGames");
  EXPECT_EQ(opened, std::vector<std::string>{kMoreGamesUrl});
  EXPECT_EQ(game.sounds().back(), "sounds/selection.mp3");
  EXPECT_GT(game.sounds().size(), soundsBefore);
  game.advance(1);
  EXPECT_EQ(game.sceneName(), "MainMenu");
}

TEST(MainMenu, WithTheGateClosedNoButtonReacts) {
  GameHarness game;
  ASSERT_TRUE(reachMainMenu(game));
  game.advance(1.5);
  write(keys::touchState, false);
  game.clearHostLog();
  for (const char* button : {"title", "playBtn"}) game.tap(button);
  game.advance(1);
  EXPECT_EQ(game.sceneName(), "MainMenu");
  EXPECT_TRUE(game.hostLog().empty());
  EXPECT_EQ(occurrences(game.sounds(), "welcome.mp3"), 0);
}

TEST(MainMenu, PlayAsksForTheBannerAndAnInterstitialAndOpensTheHubOnce) {
  for (const BannerCase& c : bannerCases()) {
    SCOPED_TRACE(c.label);
    GameHarness game;
    if (c.bannerKnown) reportBanner(game);
    ASSERT_TRUE(reachMainMenu(game));
    game.advance(1.2);
    game.clearHostLog();
    const auto soundsBefore = game.sounds().size();
    // An eager child hammers the button: twice in the same frame and again during the fade.
    const stage::Vec2 play = game.centreOf("playBtn");
    game.touchBegin(play);
    game.touchEnd(play);
    game.tap(play);
    game.advance(0.2);
    game.tap(play);
    ASSERT_TRUE(settledIn(game, "GamePlaySceneSelection", 2));
    game.advance(1.5);
    EXPECT_EQ(game.hostLog(), c.onPlay);
    EXPECT_FALSE(read(keys::isOnMain, true));
    EXPECT_FALSE(read(keys::firstLoad, true));
    const std::vector<std::string> all = game.sounds();
    const std::vector<std::string> played(all.begin() + static_cast<long>(soundsBefore), all.end());
    EXPECT_EQ(occurrences(played, "sounds/selection.mp3"), 2);
  }
}

}  // namespace
}  // namespace tutu::testing
