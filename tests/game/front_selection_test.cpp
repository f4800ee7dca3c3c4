// The activity hub: where each button leads and whether it asks for an interstitial, the
// sparkle under the finger, the closed gate, and the banner fitting done twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/front/selection.h"
#include "game/scene_base/routes.h"
#include "protocol/settings_keys.h"
#include "stage/director/director.h"
#include "stage/particle/particle_system.h"
#include "tests/game/front_play.h"

namespace tutu::testing {
namespace {

GamePlaySceneSelection* hubOf(GameHarness& game) {
  return dynamic_cast<GamePlaySceneSelection*>(game.node("GamePlaySceneSelection"));
}

// Every button, tapped in a fresh hub, does what its row says.
TEST(Hub, EachButtonLeadsWhereItsRowSaysWithTheInterstitialOnlyWhenAsked) {
  for (const HubButton& button : hubButtons()) {
    const Route& move = button.move.route;
    SCOPED_TRACE(button.name);
    GameHarness game;
    ASSERT_TRUE(reachHub(game));
    game.advance(1.2);
    game.clearHostLog();
    const std::size_t soundsBefore = game.sounds().size();
    game.tap(button.name);
    const std::vector<std::string> sent = game.hostMessageNames();
    const bool askedForInterstitial = std::find(sent.begin(), sent.end(), "loadAdMobInterstitial") != sent.end();
    // The button's sound; the scene it opens is entered at once and may already speak.
    const std::vector<std::string> after = game.sounds();
    EXPECT_NE(std::find(after.begin() + static_cast<std::ptrdiff_t>(soundsBefore), after.end(), "sounds/selection.mp3"),
              after.end());
    EXPECT_EQ(askedForInterstitial, move.interstitial);
    // Asked for before anything the next scene sends.
    if (move.interstitial) {
      EXPECT_EQ(sent.front(), "loadAdMobInterstitial");
    }
    EXPECT_TRUE(stage::director().isInTransition());
    EXPECT_NE(game.sceneName(), "GamePlaySceneSelection");
  }
}

TEST(Hub, HomeReturnsToTheMainMenuWithoutAnInterstitial) {
  GameHarness game;
  ASSERT_TRUE(reachHub(game));
  game.clearHostLog();
  game.tap("home");
  ASSERT_TRUE(reachMainMenu(game));
  const std::vector<std::string> sent = game.hostMessageNames();
  EXPECT_EQ(std::find(sent.begin(), sent.end(), "loadAdMobInterstitial"), sent.end());
  EXPECT_EQ(std::find(sent.begin(), sent.end(), "requestAdMobInterstitial"), sent.end());
  EXPECT_TRUE(read(keys::isOnMain));
}

TEST(Hub, TheSparkleFollowsTheFingerFromAnEmptySpotUntilRelease) {
  GameHarness game;
  ASSERT_TRUE(reachHub(game));
  game.advance(1.2);
  game.clearHostLog();
  stage::ParticleSystem* sparkle = hubOf(game)->sparkle();
  ASSERT_NE(sparkle, nullptr);
  EXPECT_EQ(sparkle->name(), "touchSparkle");
  EXPECT_FALSE(sparkle->isEmitting());

  // Along the floor and the gap between the rows, where no button is.
  const std::vector<stage::Vec2> path = {{60, 610}, {120, 600}, {480, 326}, {600, 80}};
  game.touchBegin(path.front());
  game.step();
  EXPECT_TRUE(sparkle->isEmitting());
  EXPECT_EQ(sparkle->position(), path.front());
  EXPECT_GT(sparkle->particleCount(), 0u);
  for (std::size_t i = 1; i < path.size(); ++i) {
    game.touchMove(path[i]);
    game.step();
    EXPECT_EQ(sparkle->position(), path[i]);
    EXPECT_TRUE(sparkle->isEmitting());
  }
  game.touchEnd(path.back());
  game.step();
  EXPECT_FALSE(sparkle->isEmitting());
  game.advance(1.5);
  EXPECT_FALSE(sparkle->isActive());
  EXPECT_EQ(game.sceneName(), "GamePlaySceneSelection");
  EXPECT_TRUE(game.hostLog().empty());
}

TEST(Hub, WithTheGateClosedNothingReactsAndNoSparkleShows) {
  GameHarness game;
  ASSERT_TRUE(reachHub(game));
  game.advance(1.2);
  write(keys::touchState, false);
  game.clearHostLog();
  const std::size_t soundsBefore = game.sounds().size();
  stage::ParticleSystem* sparkle = hubOf(game)->sparkle();
  for (const HubButton& button : hubButtons()) game.tap(button.name);
  game.drag({{60, 610}, {480, 326}});
  game.advance(1);
  EXPECT_EQ(game.sceneName(), "GamePlaySceneSelection");
  EXPECT_TRUE(game.hostLog().empty());
  EXPECT_EQ(game.sounds().size(), soundsBefore);
  EXPECT_FALSE(sparkle->isActive());
  EXPECT_EQ(sparkle->particleCount(), 0u);
}

TEST(Hub, EnteringFitsTheHubUnderTheBannerTwice) {
  // A tall phone: the squeeze depends on the frame's pixel height.
  GameHarness game(GameHarness::Options{.frameWidth = 1620, .frameHeight = 1080});
  game.reply("returnFromBanner", {{"bundleid", "100"}});
  ASSERT_TRUE(reachMainMenu(game));
  game.advance(1.2);
  game.clearHostLog();
  game.tap("playBtn");
  ASSERT_TRUE(settledIn(game, "GamePlaySceneSelection", 2));
  // After the menu's own show and interstitial, the hub and its exit object each show
  // the banner again.
  EXPECT_EQ(game.hostMessageNames(),
            (std::vector<std::string>{"showAd", "showAd", "requestAdMobInterstitial", "showAd", "showAd"}));
  GamePlaySceneSelection* hub = hubOf(game);
  EXPECT_FLOAT_EQ(hub->scaleY(), 1.0f - 100.0f / 1080);
  EXPECT_FLOAT_EQ(hub->scaleX(), 1.0f);
  EXPECT_EQ(hub->anchorPoint(), (stage::Vec2{0, 0}));
}

TEST(Hub, TheActivityButtonsAreBigEnoughForASmallFinger) {
  GameHarness game;
  ASSERT_TRUE(reachHub(game));
  for (const HubButton& button : hubButtons()) {
    const stage::Rect box = game.node(button.name)->boundingBox();
    EXPECT_GE(box.size.width, 64.0f) << button.name;
    EXPECT_GE(box.size.height, 64.0f) << button.name;
  }
}

}  // namespace
}  // namespace tutu::testing
