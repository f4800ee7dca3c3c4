// What grows with the node count: tearing down a scene whose nodes each listen and tick, and
// one frame of a timeline that tracks every child of a wide row.
#include <benchmark/benchmark.h>

#include "stage/director/director.h"
#include "stage/event/listeners.h"
#include "stage/layout/timeline.h"
#include "tests/support/stage_driver.h"

namespace {

// Times only the scene's destruction. Nodes, ticks and listeners are built while the clock is
// paused, and the scene is never run, so the measured part is just what scene.reset() sets off.
void BM_TeardownListeningNodes(benchmark::State& state) {
  tutu::testing::StageDriver driver;
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<stage::Scene>();
    for (int i = 0; i < count; ++i) {
      auto* n = scene->add(std::make_unique<stage::Node>());
      n->schedule([](float) {}, "tick", 0.5f);
      auto listener = std::make_shared<stage::TouchListener>();
      listener->onBegan = [](const stage::Touch&) { return false; };
      stage::director().eventDispatcher().addListener(listener, n);
    }
    state.ResumeTiming();
    scene.reset();
  }
  // Counts nodes, not scenes, so the rate stays level from 800 to 6400 nodes if teardown is linear
  // and drops if it grows faster.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TeardownListeningNodes)->Arg(800)->Arg(3200)->Arg(6400)->Unit(benchmark::kMillisecond);

void BM_TimelineFrameOverWideRow(benchmark::State& state) {
  tutu::testing::StageDriver driver;
  const int count = static_cast<int>(state.range(0));
  auto data = std::make_shared<stage::TimelineData>();
  data->animations.push_back({"sway", 0, 60});
  auto scene = std::make_unique<stage::Scene>();
  auto* row = scene->add(std::make_unique<stage::Node>());
  row->setName("row");
  for (int i = 0; i < count; ++i) {
    const std::string name = "n" + std::to_string(i);
    row->add(std::make_unique<stage::Node>())->setName(name);
    // The path must match the names given to the row and the child, as in row/n0. The keys at 0
    // and 60 span the same range as the sway animation.
    data->tracks.push_back({"row/" + name, stage::TrackProperty::Position, {{0, 0, 0}, {60, 10, 5}}});
  }
  auto* timeline = static_cast<stage::Timeline*>(scene->runAction(std::make_unique<stage::Timeline>(data)));
  // Moving the unique_ptr leaves the scene at the same address, so the timeline pointer taken
  // above still holds for play().
  stage::director().runWithScene(std::move(scene));
  timeline->play("sway", true);
  for (auto _ : state) driver.step();
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TimelineFrameOverWideRow)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
