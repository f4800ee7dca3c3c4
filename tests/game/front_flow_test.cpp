// From a fresh launch to the main menu: the empty policy screen, the loading bar that
// nothing can hurry, and what the splash leaves in the settings store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/front/policy.h"
#include "game/launch/app_delegate.h"
#include "game/scene_base/animations.h"
#include "protocol/settings_keys.h"
#include "stage/director/director.h"
#include "stage/resource/files.h"
#include "stage/ui/loading_bar.h"
#include "tests/game/front_play.h"

namespace tutu::testing {
namespace {

constexpr float kStepPercent = 1.5f + 1e-3f;

struct SceneChange {
  std::string scene;
  double at;
};

TEST(FrontFlow, PolicyThenSplashThenTheMenuOnlyOnceTheBarIsFull) {
  GameHarness game;
  std::vector<SceneChange> changes{{game.sceneName(), stage::director().elapsed()}};
  bool gateClosedDuringSplash = false;
  // A child taps all over the loading screen: nothing listens, so nothing speeds it up.
  const std::vector<stage::Vec2> taps = {{480, 170}, {480, 426}, {100, 600}, {900, 40}};
  std::size_t nextTap = 0;
  ASSERT_TRUE(stepUntil(
      game,
      [&] {
        if (game.sceneName() != changes.back().scene)
          changes.push_back({game.sceneName(), stage::director().elapsed()});
        if (game.sceneName() == "Splash") {
          gateClosedDuringSplash |= !read(keys::touchState, true);
          if (nextTap < taps.size() && stage::director().elapsed() - changes.back().at > 1.0 * (nextTap + 1))
            game.tap(taps[nextTap++]);
        }
        return game.sceneName() == "MainMenu";
      },
      12));

  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].scene, "Policy");
  EXPECT_EQ(changes[1].scene, "Splash");
  EXPECT_EQ(changes[2].scene, "MainMenu");
  EXPECT_EQ(nextTap, taps.size());
  EXPECT_GE(changes[1].at - changes[0].at, Policy::kHandOverSeconds - 1e-6);
  // 66 waits of 0.1 s between the first step and the full bar.
  const double splashRun = changes[2].at - changes[1].at;
  EXPECT_GE(splashRun, 6.6 - 1e-6);
  EXPECT_LT(splashRun, 6.6 + 0.1);
  EXPECT_TRUE(gateClosedDuringSplash);
  // The gate is open again for the new menu, and the menu fades in over 0.5 s.
  EXPECT_TRUE(read(keys::touchState, false));
  EXPECT_TRUE(stage::director().isInTransition());
  game.advance(kSceneFadeSeconds - 0.05);
  EXPECT_TRUE(stage::director().isInTransition());
  game.advance(0.1);
  EXPECT_FALSE(stage::director().isInTransition());
}

TEST(FrontFlow, TheLoadingBarGrowsByOneAndAHalfPercentEveryTenthOfASecond) {
  GameHarness game;
  ASSERT_TRUE(settledIn(game, "Splash", 2));
  auto* bar = dynamic_cast<stage::LoadingBar*>(game.node("LoadingBar_0"));
  ASSERT_NE(bar, nullptr);
  const float before = bar->percent();
  game.advance(1.0);
  EXPECT_NEAR(bar->percent() - before, 15.0f, 1.5f + 1e-3f);
  EXPECT_LT(bar->percent(), 100.0f);
}

// In the browser the assets after the first screens arrive while the splash runs: its bar keeps
// its own pace but never passes what has arrived, and the menu waits for the last asset.
TEST(FrontFlow, TheBarFollowsTheAssetsStillArrivingAndTheMenuWaitsForTheLast) {
  GameHarness game;
  float arrived = 0.3f;
  stage::files().setArrivalProbe([&] { return arrived; });
  ASSERT_TRUE(settledIn(game, "Splash", 2));
  auto* bar = dynamic_cast<stage::LoadingBar*>(game.node("LoadingBar_0"));
  ASSERT_NE(bar, nullptr);

  game.advance(10);
  EXPECT_EQ(game.sceneName(), "Splash");
  EXPECT_NEAR(bar->percent(), 30.0f, kStepPercent);
  arrived = 0.9f;
  game.advance(1.0);
  EXPECT_NEAR(bar->percent(), 45.0f, kStepPercent) << "the bar does not jump to what has arrived";
  game.advance(10);
  EXPECT_EQ(game.sceneName(), "Splash");
  EXPECT_NEAR(bar->percent(), 90.0f, kStepPercent);
  arrived = 1.0f;
  EXPECT_TRUE(stepUntil(
      game, [&] { return game.sceneName() == "MainMenu"; }, 1.0));
}

TEST(FrontFlow, AfterTheSplashThePromotionStateReadsEmptyWhateverAnEarlierRunStored) {
  GameHarness game(GameHarness::Options{.launch = false});
  const std::vector<StringKey> strings = {keys::rulesMetaResponce, keys::rulesExitMetaResponce, keys::exitImagePath,
                                          keys::adImagePath, keys::newImagePath};
  const std::vector<BoolKey> flags = {keys::downloadAdImageComplete, keys::downloadExitImageComplete,
                                      keys::downloadThumbImageComplete};
  for (StringKey key : strings) write(key, "/old/run/picture.png");
  for (BoolKey key : flags) write(key, true);
  write(keys::laodingImages, false);

  AppDelegate{}.applicationDidFinishLaunching();
  ASSERT_TRUE(reachMainMenu(game));
  for (StringKey key : strings) EXPECT_EQ(read(key), "NULL") << key.name;
  for (BoolKey key : flags) EXPECT_FALSE(read(key, true)) << key.name;
  EXPECT_TRUE(read(keys::laodingImages));
}

}  // namespace
}  // namespace tutu::testing
