// The hospital's cost on this machine: creating the scene (layouts, pictures, timelines) and
// one frame while the child rubs the cotton stick over two grazes, drawn by the software
// renderer.
#include <benchmark/benchmark.h>

#include "game/activities/hospital/game_play_scene_hospital.h"
#include "game/front/policy.h"
#include "game/launch/app_delegate.h"
#include "stage/director/director.h"
#include "tests/support/game_activity.h"
#include "tests/support/game_harness.h"

namespace {

using tutu::testing::GameHarness;

void BM_CreateHospitalScene(benchmark::State& state) {
  GameHarness game(GameHarness::Options{.launch = false});
  tutu::testing::prepareLaunch();
  for (auto _ : state) {
    // Every creation empties the texture cache, so each one decodes its pictures again.
    auto scene = tutu::GamePlaySceneHospital::createScene();
    benchmark::DoNotOptimize(scene.get());
  }
}
BENCHMARK(BM_CreateHospitalScene)->Unit(benchmark::kMillisecond);

void BM_StickRubFrame(benchmark::State& state) {
  const bool draw = state.range(0) != 0;
  GameHarness game(GameHarness::Options{.launch = false, .render = draw});
  tutu::testing::prepareLaunch();
  stage::director().runWithScene(tutu::GamePlaySceneHospital::createScene());
  // The intro, the shower, the box of sticks and the drop on the stick.
  game.advance(2.5);
  game.tap("shower");
  game.advance(8.3);
  game.tap("sticksBox");
  game.advance(1.3);
  game.tap("bottle");
  game.advance(2.6);
  game.touchBegin(game.centreOf("stick"));
  game.step();
  const stage::Vec2 a = game.centreOf("dummy1"), b = game.centreOf("dummy2");
  const stage::Vec2 knees{(a.x + b.x) / 2, (a.y + b.y) / 2};
  int i = 0;
  for (auto _ : state) {
    // Back and forth over both grazes; once they are clean the move still carries the stick.
    game.touchMove({knees.x + (i++ % 2 ? 2.0f : -2.0f), knees.y});
    game.step();
  }
  game.touchEnd(knees);
}
BENCHMARK(BM_StickRubFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
