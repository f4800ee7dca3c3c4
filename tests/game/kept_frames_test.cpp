// The software renderer draws only what changed over the last frame's pixels: played through
// every built scene, those pixels must equal the same frame drawn whole, at every frame size
// (the scaled copies only show up when the frame is scaled: under a banner, at full HD).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/scene_base/routes.h"
#include "stage/director/director.h"
#include "stage/render/sdl_renderer.h"
#include "stage/resource/texture_cache.h"
#include "tests/support/game_activity.h"

namespace {

using tutu::testing::GameHarness;

struct Frame {
  int width, height, banner;
};

std::string frameName(const ::testing::TestParamInfo<Frame>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
         (info.param.banner ? "Banner" : "");
}

class KeptFrames : public ::testing::TestWithParam<Frame> {};

std::vector<tutu::SceneId> builtScenes() {
  std::vector<tutu::SceneId> ids;
  for (int i = 0; i < 256; ++i)
    if (tutu::isBuilt(static_cast<tutu::SceneId>(i))) ids.push_back(static_cast<tutu::SceneId>(i));
  return ids;
}

// Where the kept pixels and the whole redraw differ: empty when nowhere.
std::string difference(const stage::Image& kept, const stage::Image& whole) {
  if (kept.width != whole.width || kept.height != whole.height) return "the sizes differ";
  int x0 = kept.width, y0 = kept.height, x1 = -1, y1 = -1;
  long count = 0;
  for (int y = 0; y < kept.height; ++y)
    for (int x = 0; x < kept.width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * kept.width + x) * 4;
      if (std::equal(&kept.rgba[at], &kept.rgba[at] + 4, &whole.rgba[at])) continue;
      ++count;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  if (count == 0) return {};
  return std::to_string(count) + " pixels differ within x " + std::to_string(x0) + ".." + std::to_string(x1) +
         ", y " + std::to_string(y0) + ".." + std::to_string(y1);
}

TEST_P(KeptFrames, EveryBuiltSceneLooksAsIfDrawnWholeThroughItsIntroAndADrag) {
  const Frame frame = GetParam();
  long long drawnAgain = 0, drawable = 0;
  for (const tutu::SceneId id : builtScenes()) {
    GameHarness game({.launch = false, .frameWidth = frame.width, .frameHeight = frame.height, .render = true});
    const stage::View& view = stage::director().view();
    stage::textures().pickDensity(std::max(view.scaleX(), view.scaleY()));
    tutu::testing::prepareLaunch();
    if (frame.banner) {
      tutu::write(tutu::keys::scaleY, true);
      tutu::write(tutu::keys::adData, frame.banner);
    }
    stage::director().runWithScene(tutu::newScene(id));
    stage::SdlRenderer& renderer = *game.renderer();
    ASSERT_TRUE(renderer.keepsFrames());
    auto check = [&](int at) {
      drawnAgain += renderer.lastDrawnPixels();
      drawable += static_cast<long long>(frame.width) * frame.height;
      if (at % 3) return;  // every third frame keeps the test quick
      stage::Image kept, whole;
      ASSERT_TRUE(renderer.readPixels(kept));
      ASSERT_TRUE(renderer.redrawLastFrameWhole(whole));
      EXPECT_EQ(difference(kept, whole), "") << game.sceneName() << ", frame " << at;
    };
    int at = 0;
    for (; at < 75; ++at) {
      game.step();
      check(at);
      if (HasFailure()) return;
    }
    // A finger from the middle to the left and back, as a child tries things.
    const stage::Vec2 middle{480, 326};
    game.touchBegin(middle);
    for (int i = 1; i <= 30; ++i, ++at) {
      const float t = static_cast<float>(i) / 30;
      game.touchMove({middle.x - 300 * (t < 0.5f ? t : 1 - t), middle.y});
      game.step();
      check(at);
      if (HasFailure()) return;
    }
    game.touchEnd(middle);
    for (int i = 0; i < 20; ++i, ++at) {
      game.step();
      check(at);
      if (HasFailure()) return;
    }
  }
  // Most frames draw a small part of the frame again (a tool, a sparkle): that is the point.
  EXPECT_LT(drawnAgain * 2, drawable) << "drawn again: " << drawnAgain * 100 / std::max(1LL, drawable) << "% of all frames";
}

INSTANTIATE_TEST_SUITE_P(Sizes, KeptFrames,
                         ::testing::Values(Frame{960, 640, 0}, Frame{960, 640, 64}, Frame{1620, 1080, 0}), frameName);

}  // namespace
