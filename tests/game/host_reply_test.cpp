// The host's replies and what they leave in the settings store.
#include <gtest/gtest.h>

#include <climits>

#include "game/core/host_messages.h"
#include "protocol/settings_keys.h"
#include "stage/store/settings_store.h"
#include "tests/support/game_harness.h"

using tutu::testing::GameHarness;

namespace {

// Text with no leading number reads as 0, so only a number outside int range gives nullopt:
// 2147483647 still fits, 2147483648 does not.
TEST(BundleId, LeadingDigitsAreReadAndNumbersTooLargeForAnIntAreNot) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"100", 100},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"  7", 7},
      {"-3", -3},
      {"2147483647", INT_MAX},
      {"2147483648", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(tutu::readBundleId(text), value) << text;
}

struct BannerCase {
  const char* name;
  // nullopt leaves the parameter out of the reply altogether; an empty string is sent, reads as 0
  // and is stored.
  std::optional<std::string> bundleid;
  bool stored;
  int adData;
};

TEST(HostReplies, BannerReplyStoresTheHeightAndHidesTheBanner) {
  const BannerCase cases[] = {
      {"returnFromBanner", "100", true, 100},
      {"returnFromBanner", "12abc", true, 12},
      {"returnFromBanner", "abc", true, 0},
      {"returnFromBanner", "", true, 0},
      {"returnFromBanner", std::nullopt, false, 0},
      {"returnFromBanner", "99999999999", false, 0},  // too large for a height: ignored
      {"", "100", false, 0},
      {"somethingElse", "100", false, 0},
  };
  for (const auto& c : cases) {
    // A new harness for each case, since the ignored replies expect scaleY unset right after cases
    // that set it.
    GameHarness game(GameHarness::Options{.launch = false});
    tutu::MessageParams params;
    if (c.bundleid) params["bundleid"] = *c.bundleid;
    tutu::handleHostReply(c.name, params);
    const std::string label = std::string(c.name) + "/" + c.bundleid.value_or("(none)");
    EXPECT_EQ(tutu::read(tutu::keys::scaleY), c.stored) << label;
    // An ignored reply falls back to the default 0, the same value "abc" stores; only scaleY tells
    // the two apart.
    EXPECT_EQ(tutu::read(tutu::keys::adData, 0), c.adData) << label;
    EXPECT_EQ(game.hostMessageNames(), c.stored ? std::vector<std::string>{"hideAd"} : std::vector<std::string>{})
        << label;
  }
}

TEST(HostReplies, RewardedVideoCodes) {
  // Codes 0 and 5 say whether a video is ready; the twelve video codes unlock their key.
  for (int code : {0, 5, 10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33, 14, 99}) {
    GameHarness game(GameHarness::Options{.launch = false});
    // Starts the flag opposite to what codes 0 and 5 must leave: 5 has to turn true into false, 0
    // false into true. The other codes start at false and must not raise it.
    stage::settings().setBool("unityAdLoaded", code == 5);
    tutu::handleHostReply("returnFromUnity", {{"bundleid", std::to_string(code)}});
    EXPECT_EQ(tutu::read(tutu::keys::unityAdLoaded), code == 0) << code;
    // Checks every key for every code, so 10 must set its own key and no other, while 14 and 99
    // must set none.
    for (std::size_t i = 0; i < tutu::keys::kVideoCodes.size(); ++i)
      EXPECT_EQ(tutu::read(tutu::keys::kVideoViewed[i]), tutu::keys::kVideoCodes[i] == code) << code;
    EXPECT_TRUE(game.hostLog().empty());
  }
}

TEST(HostReplies, ArriveThroughTheBridgeBetweenFrames) {
  GameHarness game;
  game.reply("returnFromBanner", {{"bundleid", "64"}});
  // The reply waits for the next frame: nothing is stored until step() runs.
  EXPECT_FALSE(tutu::read(tutu::keys::scaleY));
  game.step();
  EXPECT_EQ(tutu::read(tutu::keys::adData), 64);
  EXPECT_EQ(game.hostMessageNames().back(), "hideAd");
}

}  // namespace
