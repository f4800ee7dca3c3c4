// Every asset the code names is baked and found the way the game finds it.
#include <gtest/gtest.h>

#include "game/launch/app_delegate.h"
#include "game/launch/asset_manifest.h"
#include "stage/resource/files.h"
#include "tests/support/game_harness.h"

namespace {

TEST(AssetNames, EveryNameTheCodeUsesIsBaked) {
  tutu::testing::GameHarness game(tutu::testing::GameHarness::Options{.launch = false});
  tutu::configureLaunch();
  std::vector<std::string> missing;
  for (std::string_view name : tutu::assetNamesUsedByCode())
    if (stage::files().resolve(std::string(name)).empty()) missing.emplace_back(name);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
