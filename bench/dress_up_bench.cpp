// The dress-up's cost on this machine: creating the scene (layouts, 40 icons, timelines) and
// one frame while a preview flies to the dancer, drawn by the software renderer.
#include <benchmark/benchmark.h>

#include "game/activities/dress_up/game_play_scene_dress_up.h"
#include "game/front/policy.h"
#include "game/launch/app_delegate.h"
#include "stage/director/director.h"
#include "stage/resource/files.h"
#include "tests/support/game_activity.h"
#include "tests/support/game_harness.h"

namespace {

using tutu::testing::GameHarness;

void BM_CreateDressUpScene(benchmark::State& state) {
  GameHarness game(GameHarness::Options{.launch = false});
  tutu::testing::prepareLaunch();
  for (auto _ : state) {
    // Every creation empties the texture cache, so each one decodes its pictures again.
    auto scene = tutu::GamePlaySceneDressUp::createScene();
    benchmark::DoNotOptimize(scene.get());
  }
}
BENCHMARK(BM_CreateDressUpScene)->Unit(benchmark::kMillisecond);

void BM_FlightFrame(benchmark::State& state) {
  const bool draw = state.range(0) != 0;
  GameHarness game(GameHarness::Options{.launch = false, .render = draw});
  tutu::testing::prepareLaunch();
  stage::director().runWithScene(tutu::GamePlaySceneDressUp::createScene());
  game.advance(1.2);
  game.tap("btn2");
  int frames = 0;
  for (auto _ : state) {
    // A skirt in flight, the stars bursting as it lands, the dancer twirling; a new pick
    // every second keeps a flight going.
    if (frames++ % 30 == 0) {
      state.PauseTiming();
      game.tap("btn2");
      game.tap("icon_firak_" + std::to_string(1 + frames / 30 % 4));
      state.ResumeTiming();
    }
    game.step();
  }
}
BENCHMARK(BM_FlightFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
