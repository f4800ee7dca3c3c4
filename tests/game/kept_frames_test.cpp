// The software renderer draws only what changed over the last frame's pixels: played through
// every built scene and the fade out of it, those pixels must equal the same frame drawn whole,
// at every frame size (the scaled copies only show up when the frame is scaled: under a
// banner, at full HD).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "game/scene_base/animations.h"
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

using tutu::SceneId;
constexpr std::pair<SceneId, const char*> kScenes[] = {
    {SceneId::MainMenu, "MainMenu"}, {SceneId::Hub, "Hub"},        {SceneId::Spa, "Spa"},
    {SceneId::DressUp, "DressUp"},   {SceneId::MakeUp, "MakeUp"},  {SceneId::HairSalon, "HairSalon"},
    {SceneId::Hospital, "Hospital"}, {SceneId::Theater, "Theater"}};

std::vector<SceneId> everyScene() { return {tutu::sceneIds().begin(), tutu::sceneIds().end()}; }

std::string sceneName(SceneId id) {
  for (const auto& [known, name] : kScenes)
    if (known == id) return name;
  return "Scene" + std::to_string(static_cast<int>(id));
}

// One scene at one frame size a test, so each is a short piece of work under the sanitizers too.
using Case = std::tuple<Frame, SceneId>;

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  const auto& [frame, scene] = info.param;
  return std::to_string(frame.width) + "x" + std::to_string(frame.height) + (frame.banner ? "Banner" : "") + "_" +
         sceneName(scene);
}

class KeptFrames : public ::testing::TestWithParam<Case> {};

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
  return std::to_string(count) + " pixels differ within x " + std::to_string(x0) + ".." + std::to_string(x1) + ", y " +
         std::to_string(y0) + ".." + std::to_string(y1);
}

// Frames from the start of a scene to the fade out of it, and the fade's (with a few after).
constexpr int kFadeFrom = 75 + 30 + 20;
constexpr int kFadeFrames = 20;

// Plays the scene at that frame through its intro, a finger's drag and a fade into the next
// scene, calling `frameDrawn`
// after every frame with its number, until it returns false.
void playScene(const Frame& frame, SceneId id,
               const std::function<bool(stage::SdlRenderer&, const GameHarness&, int)>& frameDrawn) {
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
  int at = 0;
  const auto step = [&] {
    game.step();
    return frameDrawn(renderer, game, at++);
  };
  for (int i = 0; i < 75; ++i)
    if (!step()) return;
  // A finger from the middle to the left and back, as a child tries things.
  const stage::Vec2 middle{480, 326};
  game.touchBegin(middle);
  for (int i = 1; i <= 30; ++i) {
    const float t = static_cast<float>(i) / 30;
    game.touchMove({middle.x - 300 * (t < 0.5f ? t : 1 - t), middle.y});
    if (!step()) return;
  }
  game.touchEnd(middle);
  for (int i = 0; i < 20; ++i)
    if (!step()) return;
  // Then on to another scene through a fade, as a button leads there.
  stage::director().replaceScene(tutu::newScene(id == SceneId::Hub ? SceneId::Spa : SceneId::Hub),
                                 tutu::kSceneFadeSeconds);
  for (int i = 0; i < kFadeFrames; ++i)
    if (!step()) return;
}

TEST_P(KeptFrames, TheSceneLooksAsIfDrawnWholeThroughItsIntroADragAndAFade) {
  const auto& [frame, id] = GetParam();
  playScene(frame, id, [&](stage::SdlRenderer& renderer, const GameHarness& game, int at) {
    if (at % 3 && at < kFadeFrom) return true;  // every third frame keeps the test quick; every frame of the fade
    stage::Image kept, whole;
    EXPECT_TRUE(renderer.readPixels(kept));
    EXPECT_TRUE(renderer.redrawLastFrameWhole(whole));
    EXPECT_EQ(difference(kept, whole), "") << game.sceneName() << ", frame " << at;
    return !HasFailure();
  });
}

INSTANTIATE_TEST_SUITE_P(Sizes, KeptFrames,
                         ::testing::Combine(::testing::Values(Frame{960, 640, 0}, Frame{960, 640, 64},
                                                              Frame{1620, 1080, 0}),
                                            ::testing::ValuesIn(everyScene())),
                         caseName);

// Most frames draw a small part of the frame again (a tool, a sparkle): that is the point.
// Some scenes move much (the hub's buttons), so it holds across all of them.
TEST(KeptFramesAcrossScenes, MostOfEveryFrameIsKept) {
  long long drawnAgain = 0, drawable = 0;
  const Frame frame{960, 640, 0};
  for (const SceneId id : everyScene())
    playScene(frame, id, [&](stage::SdlRenderer& renderer, const GameHarness&, int) {
      drawnAgain += renderer.lastDrawnPixels();
      drawable += static_cast<long long>(frame.width) * frame.height;
      return true;
    });
  EXPECT_LT(drawnAgain * 2, drawable) << "drawn again: " << drawnAgain * 100 / std::max(1LL, drawable)
                                      << "% of all frames";
}

}  // namespace
