// Banner heights from the host, in range and out of it, and the scene scale each leaves: a
// height outside 0..half the screen is ignored like an unreadable one.
#include <gtest/gtest.h>

#include <string>

#include "game/activities/spa/game_play_scene_spa.h"
#include "game/core/host_messages.h"
#include "protocol/settings_keys.h"
#include "tests/support/game_activity.h"

namespace tutu::testing {
namespace {

struct HeightCase {
  const char* bundleid;
  bool stored;
  float scale;  // of a scene created afterwards, on a 640 px frame
};

TEST(BannerHeight, OnlyAHeightUpToHalfTheScreenSqueezesTheScene) {
  const HeightCase cases[] = {
      {"0", true, 1.0f},           {"64", true, 0.9f},           {"-64", false, 1.0f},
      {"320", true, 0.5f},         {"321", false, 1.0f},         {"2000", false, 1.0f},
      {"2147483647", false, 1.0f}, {"-2147483647", false, 1.0f}, {"99999999999", false, 1.0f},
  };
  for (const HeightCase& c : cases) {
    SCOPED_TRACE(c.bundleid);
    GameHarness game(GameHarness::Options{.launch = false});
    configureLaunch();
    Policy::create();
    game.clearHostLog();
    handleHostReply(messages::returnFromBanner, {{messages::bundleid, c.bundleid}});
    EXPECT_EQ(read(keys::scaleY), c.stored);
    EXPECT_EQ(game.hostMessageNames(), c.stored ? std::vector<std::string>{"hideAd"} : std::vector<std::string>{});
    stage::director().runWithScene(GamePlaySceneSpa::createScene());
    auto* spa = runningLayer<GamePlaySceneSpa>();
    ASSERT_NE(spa, nullptr);
    EXPECT_FLOAT_EQ(spa->scaleY(), c.scale);
    EXPECT_FLOAT_EQ(spa->scaleX(), 1.0f);
  }
}

TEST(BannerHeight, AnOutOfRangeHeightStoredEarlierSqueezesNothing) {
  // An older settings file may hold a height that was never checked.
  GameHarness game(GameHarness::Options{.launch = false});
  configureLaunch();
  Policy::create();
  write(keys::scaleY, true);
  write(keys::adData, 2000);
  stage::director().runWithScene(GamePlaySceneSpa::createScene());
  EXPECT_FLOAT_EQ(runningLayer<GamePlaySceneSpa>()->scaleY(), 1.0f);
}

}  // namespace
}  // namespace tutu::testing
