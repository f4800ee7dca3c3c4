// The hair salon's cost on this machine: creating the scene (four dancers, 36 icons, their
// pictures and timelines), the layouts it is made of, and one frame while the child rubs the
// shampoo into the dancer's hair, drawn by the software renderer.
#include <benchmark/benchmark.h>

#include "game/activities/hair_salon/game_play_scene_hair_salon.h"
#include "game/front/policy.h"
#include "game/launch/app_delegate.h"
#include "stage/director/director.h"
#include "stage/layout/layout_reader.h"
#include "stage/resource/files.h"
#include "stage/resource/texture_cache.h"
#include "tests/support/game_activity.h"
#include "tests/support/game_harness.h"

namespace {

using tutu::testing::GameHarness;

void BM_CreateHairSalonScene(benchmark::State& state) {
  GameHarness game(GameHarness::Options{.launch = false});
  tutu::testing::prepareLaunch();
  for (auto _ : state) {
    // Every creation empties the texture cache, so each one decodes its pictures again.
    auto scene = tutu::GamePlaySceneHairSalon::createScene();
    benchmark::DoNotOptimize(scene.get());
  }
}
BENCHMARK(BM_CreateHairSalonScene)->Unit(benchmark::kMillisecond);

// The parts of a creation: one layout with its pictures decoded afresh (arg 1) or from the
// cache (arg 0).
void BM_LoadLayout(benchmark::State& state, const char* file) {
  GameHarness game(GameHarness::Options{.launch = false});
  tutu::testing::prepareLaunch();
  const bool fresh = state.range(0) != 0;
  for (auto _ : state) {
    if (fresh) stage::textures().clear();
    auto root = stage::loadLayout(file);
    benchmark::DoNotOptimize(root.get());
  }
}
BENCHMARK_CAPTURE(BM_LoadLayout, salon, "hairSalon.csb")
    ->ArgName("fresh")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLayout, dancer, "girlForSaloon.csb")
    ->ArgName("fresh")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void BM_RubFrame(benchmark::State& state) {
  const bool draw = state.range(0) != 0;
  const int height = static_cast<int>(state.range(1));
  GameHarness game(
      GameHarness::Options{.launch = false, .frameWidth = height * 3 / 2, .frameHeight = height, .render = draw});
  tutu::testing::prepareLaunch();
  stage::director().runWithScene(tutu::GamePlaySceneHairSalon::createScene());
  game.advance(2.5);
  game.tap("btns/btn1");
  game.advance(1.3);
  game.touchBegin(game.centreOf("shampoo"));
  game.step();
  const stage::Vec2 head = game.centreOf("headDummy");
  stage::Node* foam = game.node("girl/centreBone/faceBone/hairNewBone/foam");
  int i = 0;
  for (auto _ : state) {
    // Keeps the shampoo working: the foam never quite fills, so every move is a rub step
    // with its bubbles, drops and sounds.
    if (foam->opacity() > 200) foam->setOpacity(0);
    game.touchMove({head.x + (i++ % 2 ? 20.0f : -20.0f), head.y});
    game.step();
  }
  game.touchEnd(head);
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
