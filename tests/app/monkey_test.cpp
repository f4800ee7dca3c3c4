// The seeded monkey through the program's own entry point: it reaches every built scene by
// playing, replays exactly from its seed, and fails the run when the game loses a piece.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_run.h"
#include "app/monkey.h"
#include "app/script_runner.h"

#ifndef TUTU_ASSET_ROOT
#define TUTU_ASSET_ROOT ""
#endif

namespace tutu::app {
namespace {

namespace fs = std::filesystem;

// A small frame keeps the software renderer cheap; 8 px of banner on 80 is the phone's 64 on
// 640, the scene scale of 0.9.
constexpr int kWidth = 120, kHeight = 80, kBanner = 8;

struct MonkeyCase {
  const char* name;
  std::uint32_t seed;
  int bannerHeight;  // 0: the host never answers, no banner
};

class MonkeyRun : public ::testing::TestWithParam<MonkeyCase> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tutu-monkey-test-XXXXXX";
    dir_ = ::mkdtemp(pattern);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  int run(std::uint32_t seed, long events, int banner, const std::string& assets, const std::string& tag) {
    HeadlessOptions o;
    o.launch.assetsDir = assets;
    o.launch.dataDir = (dir_ / (tag + "-data")).string();
    o.launch.host.picturesFolder = (dir_ / (tag + "-pictures")).string();
    o.launch.host.bannerHeight = banner;
    o.width = kWidth;
    o.height = kHeight;
    o.monkeySeed = seed;
    o.monkeyEvents = events;
    o.trace = (dir_ / (tag + ".jsonl")).string();
    return runHeadless(o);
  }
  std::string trace(const std::string& tag) const {
    std::ifstream in(dir_ / (tag + ".jsonl"));
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
};

TEST_P(MonkeyRun, PlaysThroughEveryBuiltSceneWithoutAFault) {
  const MonkeyCase& c = GetParam();
  ASSERT_EQ(run(c.seed, 3000, c.bannerHeight, TUTU_ASSET_ROOT, "long"), kExitOk) << trace("long");
  const std::string lines = trace("long");
  for (const char* scene :
       {"Policy", "Splash", "MainMenu", "GamePlaySceneSelection", "GamePlaySceneSpa", "GamePlaySceneDressUp",
        "GamePlaySceneMakeUp", "GamePlaySceneHairSalon", "GamePlaySceneHospital", "GamePlaySceneTheater"})
    EXPECT_NE(lines.find("\"ev\":\"scene\",\"name\":\"" + std::string(scene) + "\""), std::string::npos) << scene;
  EXPECT_EQ(lines.find("\"ev\":\"error\""), std::string::npos);
}

TEST_P(MonkeyRun, TheSameSeedPlaysTheSameGame) {
  const MonkeyCase& c = GetParam();
  ASSERT_EQ(run(c.seed, 400, c.bannerHeight, TUTU_ASSET_ROOT, "first"), kExitOk);
  ASSERT_EQ(run(c.seed, 400, c.bannerHeight, TUTU_ASSET_ROOT, "second"), kExitOk);
  EXPECT_FALSE(trace("first").empty());
  EXPECT_EQ(trace("first"), trace("second"));
}

// The hub's backdrop gone from an otherwise whole set of assets: the monkey sees the error
// line and the run says so in its status.
TEST_P(MonkeyRun, AMissingPictureFailsTheRun) {
  const MonkeyCase& c = GetParam();
  const fs::path assets = dir_ / "assets";
  const fs::path root = TUTU_ASSET_ROOT;
  const std::string missing = "scenes/front/hubBack.png";
  fs::create_directories(assets);
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path relative = fs::relative(entry.path(), root);
    if (entry.is_directory())
      fs::create_directories(assets / relative);
    else if (relative != missing)
      fs::create_symlink(entry.path(), assets / relative);
  }
  ASSERT_TRUE(fs::exists(root / missing)) << "the fixture names a picture the game has";
  EXPECT_EQ(run(c.seed, 300, c.bannerHeight, assets.string(), "broken"), kExitMonkeyFault);
  EXPECT_NE(trace("broken").find(missing), std::string::npos);
}

std::string caseName(const ::testing::TestParamInfo<MonkeyCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyRun,
                         ::testing::Values(MonkeyCase{"Seed7NoBanner", 7, 0}, MonkeyCase{"Seed11Banner", 11, kBanner}),
                         caseName);

}  // namespace
}  // namespace tutu::app
