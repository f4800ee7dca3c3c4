// Two engines one after the other in one process: the second starts from nothing the first
// left, as a child reopening the game (or the monkey relaunching it) would expect.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "stage/audio/audio.h"
#include "stage/capture/screen_capture.h"
#include "stage/director/director.h"
#include "stage/engine/engine.h"
#include "stage/node/sprite.h"
#include "stage/resource/decode_pool.h"
#include "stage/resource/texture_cache.h"
#include "stage/store/settings_store.h"
#include "stage/text/texts.h"
#include "tests/support/picture_files.h"

namespace {

class TwoEngines : public ::testing::Test {
 protected:
  TwoEngines() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tutu-engines-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    tutu::testing::writePng((root_ / "dot.png").string(), 4, 4, {220, 30, 40, 255});
  }
  ~TwoEngines() override {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  std::unique_ptr<stage::Engine> start(std::string language = {}) {
    return std::make_unique<stage::Engine>(stage::EngineSetup{.assetRoot = root_.string(), .language = language});
  }

 private:
  std::filesystem::path root_;
};

TEST_F(TwoEngines, TheSecondStartsFresh) {
  int heardByFirst = 0;
  std::shared_ptr<stage::Texture> firstDot;
  std::shared_future<stage::DecodedPicture> firstDecode;
  {
    auto first = start("fr");
    // A full-HD frame: the 2x pictures.
    stage::textures().pickDensity(2.0f);
    firstDot = stage::textures().load("dot.png");
    auto scene = std::make_unique<stage::Scene>();
    scene->add(stage::Sprite::create("dot.png"));
    stage::director().runWithScene(std::move(scene));
    for (int i = 0; i < 3; ++i) stage::director().step(1.0 / 30);
    stage::settings().setBool("played", true);
    stage::setCaptureObserver([&](bool, const std::string&) { ++heardByFirst; });
    stage::director().mainQueue().post([&] { ++heardByFirst; });  // left undone at the end
    firstDecode = stage::decodeInBackground([] { return stage::DecodedPicture{}; });
  }
  // The first engine's workers finished what it queued before they went.
  EXPECT_EQ(firstDecode.wait_for(std::chrono::seconds(0)), std::future_status::ready);

  auto second = start();
  stage::Director& director = stage::director();
  EXPECT_EQ(director.runningScene(), nullptr);
  EXPECT_EQ(director.frameCount(), 0u);
  EXPECT_EQ(director.elapsed(), 0.0);
  EXPECT_EQ(stage::textLanguage(), "");
  EXPECT_FALSE(stage::settings().getBool("played", false));
  // A small frame of its own would otherwise be drawn from the first one's 2x pictures.
  EXPECT_EQ(stage::textures().density(), 1);
  EXPECT_EQ(stage::textures().size(), 0u);
  EXPECT_NE(stage::textures().load("dot.png"), firstDot);

  // A capture (failing: no renderer) is heard by its caller alone, not by the first engine's
  // observer; the first engine's leftover work does not run.
  bool heardByCaller = false;
  stage::captureScreen("shot.png", [&](bool ok, const std::string&) { heardByCaller = !ok; });
  director.step(1.0 / 30);
  EXPECT_TRUE(heardByCaller);
  EXPECT_EQ(heardByFirst, 0);
}

}  // namespace
