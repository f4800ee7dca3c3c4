// The make-up table's cost on this machine: creating the scene (layouts, 48 icons, the
// dancer's face layers, timelines) and one frame while the child rubs lipstick on the
// dancer's lips in the close view, drawn by the software renderer and not drawn.
#include <benchmark/benchmark.h>

#include "game/activities/make_up/game_play_scene_make_up.h"
#include "game/front/policy.h"
#include "game/launch/app_delegate.h"
#include "stage/director/director.h"
#include "stage/resource/files.h"
#include "tests/support/game_activity.h"
#include "tests/support/game_harness.h"

namespace {

using tutu::testing::GameHarness;

void BM_CreateMakeUpScene(benchmark::State& state) {
  GameHarness game(GameHarness::Options{.launch = false});
  tutu::testing::prepareLaunch();
  for (auto _ : state) {
    // Every creation empties the texture cache, so each one decodes its pictures again.
    auto scene = tutu::GamePlaySceneMakeUp::createScene();
    benchmark::DoNotOptimize(scene.get());
  }
}
BENCHMARK(BM_CreateMakeUpScene)->Unit(benchmark::kMillisecond);

void BM_RubFrame(benchmark::State& state) {
  const bool draw = state.range(0) != 0;
  GameHarness game(GameHarness::Options{.launch = false, .render = draw});
  tutu::testing::prepareLaunch();
  stage::director().runWithScene(tutu::GamePlaySceneMakeUp::createScene());
  game.advance(1.6);
  // Picks a lipstick and holds it on her lips: the dancer is in the close view.
  const auto pickLipstick = [&game] {
    game.tap("btn1");
    game.step();
    game.tap("icon_lipstick_1");
    game.step();
    game.touchBegin(game.centreOf("lipStick"));
    game.step();
    game.advance(0.8);
  };
  pickLipstick();
  const stage::Vec2 lips = game.centreOf("dummy3");
  int i = 0;
  for (auto _ : state) {
    // A step finishes on the 211th move; before that a fresh lipstick keeps every timed
    // frame a rub.
    if (++i % 200 == 0) {
      state.PauseTiming();
      game.touchEnd(lips);
      game.advance(5);
      pickLipstick();
      state.ResumeTiming();
    }
    game.touchMove({lips.x + (i % 2 ? 5.0f : -5.0f), lips.y});
    game.step();
  }
  game.touchEnd(lips);
}
BENCHMARK(BM_RubFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
