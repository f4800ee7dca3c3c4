// One picture, layout or particle file gone from the real game's assets: one error line
// names it, and the scene plays on without it instead of crashing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/activities/spa/game_play_scene_spa.h"
#include "game/front/splash.h"
#include "game/scene_base/photo_flow.h"
#include "stage/base/diagnostics.h"
#include "stage/resource/files.h"
#include "tests/support/asset_gaps.h"
#include "tests/support/game_activity.h"

#ifndef TUTU_ASSET_ROOT
#define TUTU_ASSET_ROOT ""
#endif

namespace tutu::testing {
namespace {

namespace fs = std::filesystem;

class MissingAsset : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override {
    stage::setErrorListener({});
    game_.reset();
    assets_.reset();
    std::error_code ec;
    if (!scratch_.empty()) fs::remove_all(scratch_, ec);
  }

  // The game on the baked assets minus `missing`, drawing frames (captures need them).
  GameHarness& start(const std::set<std::string>& missing) {
    char pattern[] = "/tmp/tutu-gap-XXXXXX";
    scratch_ = ::mkdtemp(pattern);
    assets_ = std::make_unique<AssetsWithout>(TUTU_ASSET_ROOT, scratch_ / "assets", missing);
    game_ = std::make_unique<GameHarness>(GameHarness::Options{.launch = false, .render = true});
    stage::files().setRoot(assets_->root().string());
    stage::setErrorListener([this](const std::string& line) { errors_.push_back(line); });
    return *game_;
  }
  // Error lines that name `file`.
  long errorsNaming(const std::string& file) const {
    return std::count_if(errors_.begin(), errors_.end(),
                         [&](const std::string& e) { return e.find(file) != std::string::npos; });
  }
  std::string allErrors() const {
    std::string all;
    for (const auto& e : errors_) all += e + "\n";
    return all;
  }

  fs::path scratch_;
  std::unique_ptr<AssetsWithout> assets_;
  std::unique_ptr<GameHarness> game_;
  std::vector<std::string> errors_;
};

// Each piece of the splash on its own: its layout, its title particles, a picture of its bar.
TEST_P(MissingAsset, TheSplashStillCountsItsWayToTheMainMenu) {
  for (const char* file : {"loadingSc.csb", "Adloading/title.plist", "scenes/front/barFill.png"}) {
    SCOPED_TRACE(file);
    errors_.clear();
    GameHarness& game = start({file});
    openFirstScene(&Splash::createScene, GetParam());
    game.step();
    EXPECT_EQ(game.sceneName(), "Splash");
    game.advance(7.5);  // the bar fills in about 6.6 s
    EXPECT_EQ(game.sceneName(), "MainMenu");
    EXPECT_EQ(errorsNaming(file), 1) << allErrors();
    TearDown();
  }
}

TEST_P(MissingAsset, WithoutItsFrameTheCameraStillTakesAndShowsThePicture) {
  GameHarness& game = start({photo::framePicture});
  openFirstScene(&GamePlaySceneSpa::createScene, GetParam());
  game.advance(2.5);  // the spa's greeting
  game.touchBegin(game.centreOf("camera"));
  EXPECT_FALSE(game.node("camera")->isVisible());
  for (int i = 0; i < 60 && !game.node("camera")->isVisible(); ++i) game.step();
  game.touchEnd({0, 0});
  EXPECT_TRUE(game.node("camera")->isVisible());
  stage::Node* preview = game.node("photoPreview");
  EXPECT_EQ(preview->position(), photo::previewShown);
  EXPECT_GT(preview->contentSize().width, 0) << "the captured picture is shown";
  EXPECT_EQ(errorsNaming(photo::framePicture), 1) << allErrors();
}

TEST_P(MissingAsset, WithoutTheSoundButtonsPicturesTheSpaAndTheHubPlayOn) {
  GameHarness& game = start({"soundOn.png", "soundOff.png"});
  openFirstScene(&GamePlaySceneSpa::createScene, GetParam());
  game.advance(2.5);
  EXPECT_EQ(game.findNode("soundButton"), nullptr);
  EXPECT_EQ(errorsNaming("soundO"), 1) << allErrors();
  game.tap("home");
  game.advance(1.5);
  EXPECT_EQ(game.sceneName(), "GamePlaySceneSelection");
  EXPECT_EQ(game.findNode("soundButton"), nullptr);
  game.tap("one");
  game.advance(1.5);
  EXPECT_EQ(game.sceneName(), "GamePlaySceneSpa");
}

INSTANTIATE_TEST_SUITE_P(Banner, MissingAsset, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
