// The spa's cost on this machine: creating the scene (layout, pictures, timelines) and one
// frame while the child rubs the soap on the dancer's face, drawn by the software renderer.
#include <benchmark/benchmark.h>

#include "game/activities/spa/game_play_scene_spa.h"
#include "game/front/policy.h"
#include "game/launch/app_delegate.h"
#include "stage/director/director.h"
#include "stage/resource/files.h"
#include "tests/support/game_activity.h"
#include "tests/support/game_harness.h"

namespace {

using tutu::testing::GameHarness;

void BM_CreateSpaScene(benchmark::State& state) {
  GameHarness game(GameHarness::Options{.launch = false});
  tutu::testing::prepareLaunch();
  for (auto _ : state) {
    // Every creation empties the texture cache, so each one decodes its pictures again.
    auto scene = tutu::GamePlaySceneSpa::createScene();
    benchmark::DoNotOptimize(scene.get());
  }
}
BENCHMARK(BM_CreateSpaScene)->Unit(benchmark::kMillisecond);

void BM_RubFrame(benchmark::State& state) {
  const bool draw = state.range(0) != 0;
  const int height = static_cast<int>(state.range(1));
  GameHarness game(
      GameHarness::Options{.launch = false, .frameWidth = height * 3 / 2, .frameHeight = height, .render = draw});
  tutu::testing::prepareLaunch();
  stage::director().runWithScene(tutu::GamePlaySceneSpa::createScene());
  game.advance(2.5);
  game.tap("btn1");
  game.advance(1.3);
  game.touchBegin(game.centreOf("soap"));
  game.step();
  const stage::Vec2 face = game.centreOf("headDummy");
  int i = 0;
  for (auto _ : state) {
    // Rubs back and forth; past the full foam the move still rubs the face.
    game.touchMove({face.x + (i++ % 2 ? 12.0f : -12.0f), face.y});
    game.step();
  }
  game.touchEnd(face);
}
// Undrawn, then drawn at the design size and at a full-HD height.
BENCHMARK(BM_RubFrame)
    ->ArgNames({"drawn", "height"})
    ->Args({0, 640})
    ->Args({1, 640})
    ->Args({1, 1080})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
