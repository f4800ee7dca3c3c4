// Launch: the defaults written on every start, the first host message, and what survives
// into the next run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <variant>

#include "game/launch/app_delegate.h"
#include "protocol/settings_keys.h"
#include "stage/director/director.h"
#include "stage/store/settings_store.h"
#include "tests/support/game_harness.h"

using tutu::testing::GameHarness;
using Value = stage::SettingsStore::Value;

namespace {

// Equality covers key and value, so comparing two vectors of these also checks the order and
// number of writes.
struct Write {
  std::string key;
  Value value;
  bool operator==(const Write&) const = default;
};

TEST(Launch, AFreshLaunchWritesExactlyTheLaunchDefaultsInOrder) {
  // The launch is held back so that the observer is in place before the first default is written.
  GameHarness game(GameHarness::Options{.launch = false});
  std::vector<Write> writes;
  stage::settings().setObserver([&](const std::string& k, const Value& v) { writes.push_back({k, v}); });
  tutu::AppDelegate{}.applicationDidFinishLaunching();

  // touchState stands twice because the observer logs writes, not changes: the second one repeats
  // a value that is already true.
  const std::vector<Write> expected = {
      {"touchState", true},  // creating any scene opens the gate
      {"scaleY", false},    {"adData", 0LL},      {"soundState", true},     {"effectState", true},
      {"firstStart", true}, {"touchState", true}, {"bannerAllowed", false}, {"useCase", 2LL},
      {"load", 5LL},        {"show", 1LL},        {"isAdLoaded", false},    {"unityAdLoaded", false},
  };
  EXPECT_EQ(writes, expected);
  ASSERT_FALSE(game.hostLog().empty());
  EXPECT_EQ(game.hostLog().front().name, "loadAdMobBanner");
  EXPECT_TRUE(game.hostLog().front().params.empty());
  EXPECT_EQ(game.sceneName(), "Policy");
}

TEST(Launch, ASecondLaunchResetsThePerRunKeysButKeepsWatchedVideos) {
  // mkdtemp fills in the six X's in place, so this has to be a writable array.
  char pattern[] = "/tmp/tutu-relaunch-XXXXXX";
  const std::filesystem::path data = ::mkdtemp(pattern);
  {
    // This harness lives in its own block, so it is gone before the second one opens the same
    // folder.
    GameHarness first(GameHarness::Options{.dataFolder = data});
    first.reply("returnFromBanner", {{"bundleid", "90"}});
    first.reply("returnFromUnity", {{"bundleid", "10"}});
    first.step();
    tutu::write(tutu::keys::soundState, false);
    // Without a true value here, reading false after the second launch would prove nothing.
    ASSERT_TRUE(tutu::read(tutu::keys::scaleY));
  }
  GameHarness second(GameHarness::Options{.dataFolder = data});
  EXPECT_TRUE(tutu::read(tutu::keys::soundState));
  // The fallbacks here and for adData differ from the expected values, so a missing key fails the
  // test.
  EXPECT_FALSE(tutu::read(tutu::keys::scaleY, true));
  EXPECT_EQ(tutu::read(tutu::keys::adData, -1), 0);
  EXPECT_TRUE(tutu::read(tutu::keys::kVideoViewed[0]));
  std::filesystem::remove_all(data);
}

// Launch writes a dozen defaults; none of them may hold up the first frame with a save, and
// what the child did reaches the disk the moment the app goes to the background.
TEST(Launch, TheDefaultsAreSavedOnceAfterTheFirstFrameAndTheBackgroundSavesAtOnce) {
  char pattern[] = "/tmp/tutu-launch-save-XXXXXX";
  const std::filesystem::path data = ::mkdtemp(pattern);
  const std::string file = (data / "settings.json").string();
  {
    GameHarness game(GameHarness::Options{.launch = false, .dataFolder = data});
    int saves = 0;
    stage::settings().setWriteProbe([&](stage::SettingsStore::WriteStep step) {
      if (step == stage::SettingsStore::WriteStep::Replaced) ++saves;
    });
    tutu::AppDelegate app;
    app.applicationDidFinishLaunching();
    EXPECT_EQ(saves, 0);
    game.step();
    EXPECT_EQ(saves, 1);
    // A second store opened on the file shows what is on disk, not what the live store holds in
    // memory.
    EXPECT_EQ(stage::SettingsStore(file).getInt("useCase"), 2);

    tutu::write(tutu::keys::kVideoViewed[0], true);
    // No frame runs between the write and this call, so the second save cannot come from the one
    // made after a frame.
    app.applicationDidEnterBackground();
    EXPECT_EQ(saves, 2);
    EXPECT_TRUE(stage::SettingsStore(file).getBool("video10Viewed"));
    // The probe refers to saves, which is destroyed before game; a save during teardown must not
    // reach it.
    stage::settings().setWriteProbe({});
  }
  std::filesystem::remove_all(data);
}

TEST(Launch, TheBackgroundStopsTimeAndTheForegroundGoesOn) {
  GameHarness game;
  tutu::AppDelegate app;
  game.advance(0.2);
  app.applicationDidEnterBackground();
  game.advance(5);
  EXPECT_EQ(game.sceneName(), "Policy");  // its 0.4 s did not run out in the background
  app.applicationWillEnterForeground();
  // 0.2 s before the pause and 0.3 s after it pass the 0.4 s mark; had the wait begun anew, 0.3 s
  // would fall short.
  game.advance(0.3);
  EXPECT_EQ(game.sceneName(), "Splash");
}

}  // namespace
