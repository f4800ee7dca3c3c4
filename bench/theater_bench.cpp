// The theater's cost on this machine: creating the scene (layouts, pictures, timelines) and
// one frame of the show, with the dancer mid-pose, the audience clapping and the stars
// falling, drawn by the software renderer.
#include <benchmark/benchmark.h>

#include "game/activities/theater/game_play_scene_theater.h"
#include "game/front/policy.h"
#include "game/launch/app_delegate.h"
#include "stage/director/director.h"
#include "stage/resource/files.h"
#include "tests/support/game_activity.h"
#include "tests/support/game_harness.h"

namespace {

using tutu::testing::GameHarness;

void BM_CreateTheaterScene(benchmark::State& state) {
  GameHarness game(GameHarness::Options{.launch = false});
  tutu::testing::prepareLaunch();
  for (auto _ : state) {
    // Every creation empties the texture cache, so each one decodes its pictures again.
    auto scene = tutu::GamePlaySceneTheater::createScene();
    benchmark::DoNotOptimize(scene.get());
  }
}
BENCHMARK(BM_CreateTheaterScene)->Unit(benchmark::kMillisecond);

void BM_ShowFrame(benchmark::State& state) {
  const bool draw = state.range(0) != 0;
  GameHarness game(GameHarness::Options{.launch = false, .render = draw});
  tutu::testing::prepareLaunch();
  stage::director().runWithScene(tutu::GamePlaySceneTheater::createScene());
  game.advance(2.5);
  for (const char* name : {"btn2", "stage3"}) {
    game.tap(name);
    game.advance(0.6);
  }
  game.tap("tickBtn");
  game.advance(1.6);
  for (const char* name : {"dBtn1", "dBtn2", "dBtn3", "dBtn4", "tickBtn1"}) game.tap(name);
  // Into the first pose, the stars of both sides falling.
  game.advance(5.5);
  for (auto _ : state) game.step();
}
BENCHMARK(BM_ShowFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
