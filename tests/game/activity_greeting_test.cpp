// Coming from the hub, the dancer greets the child in the activities that have a greeting,
// and nothing cuts her short: not the end of the fade, which stops every sound of the way in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "game/activities/dress_up/dress_up_assets.h"
#include "game/activities/make_up/make_up_assets.h"
#include "game/scene_base/routes.h"
#include "stage/audio/recording_audio.h"
#include "tests/game/front_play.h"
#include "tests/support/game_activity.h"

namespace tutu::testing {
namespace {

struct Greeting {
  const char* hubButton;
  const char* scene;
  const char* line;
};
const Greeting kGreetings[] = {
    {"two", "GamePlaySceneDressUp", dress_up_assets::startVoice},
    {"three", "GamePlaySceneMakeUp", make_up_assets::greeting},
};

// Her shortest greeting lasts a little longer than this.
constexpr double kGreetingSeconds = 2.0;

class ActivityGreeting : public ::testing::TestWithParam<std::tuple<int, Greeting>> {};

TEST_P(ActivityGreeting, IsSaidOnceTheFadeIsOverAndPlaysWhole) {
  const int banner = std::get<0>(GetParam());
  const Greeting& g = std::get<1>(GetParam());
  GameHarness game(GameHarness::Options{.launch = false});
  openFirstScene(
      +[] { return newScene(SceneId::Hub); }, banner);
  game.advance(1.0);
  game.tap(g.hubButton);
  ASSERT_TRUE(settledIn(game, g.scene, 2));
  game.step();
  const auto plays = game.audio().recordsOf("playEffect");
  const auto said =
      std::find_if(plays.rbegin(), plays.rend(), [line = g.line](const auto& r) { return r.file == line; });
  ASSERT_NE(said, plays.rend()) << "no greeting";
  EXPECT_EQ(occurrences(game.sounds(), g.line), 1);
  game.advance(kGreetingSeconds);
  EXPECT_EQ(game.audio().effectState(said->id), stage::RecordingAudio::EffectState::Playing) << "her greeting was cut";
}

INSTANTIATE_TEST_SUITE_P(FromTheHub, ActivityGreeting,
                         ::testing::Combine(::testing::Values(kNoBanner, kPhoneBanner),
                                            ::testing::ValuesIn(kGreetings)),
                         [](const auto& param) {
                           return std::string(std::get<1>(param.param).hubButton) +
                                  (std::get<0>(param.param) ? "Banner" : "NoBanner");
                         });

}  // namespace
}  // namespace tutu::testing
