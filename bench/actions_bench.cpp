// One frame's update of 1,000 nodes, each running RepeatForever(Sequence(MoveBy, ScaleTo, DelayTime)).
#include <benchmark/benchmark.h>

#include "stage/action/actions.h"
#include "stage/action/composite.h"
#include "stage/director/director.h"
#include "tests/support/stage_driver.h"

namespace {

void BM_ActionFrame(benchmark::State& state) {
  tutu::testing::StageDriver driver;
  const int count = static_cast<int>(state.range(0));
  auto scene = std::make_unique<stage::Scene>();
  for (int i = 0; i < count; ++i) {
    auto* n = scene->add(std::make_unique<stage::Node>());
    // One cycle lasts 0.5 + 0.3 + 0.2 = 1 second, and every node starts it together, so the nodes
    // change from one action to the next in step.
    n->runAction(stage::RepeatForever::create(stage::Sequence::create(
        stage::MoveBy::create(0.5, {10, 0}), stage::ScaleTo::create(0.3, 1.5f), stage::DelayTime::create(0.2))));
  }
  // The scene is built and handed over before the timed loop, so its setup is not measured.
  stage::director().runWithScene(std::move(scene));
  for (auto _ : state) driver.step();  // no renderer: update only
  state.SetItemsProcessed(state.iterations() * count);
  // The inverted rate is seconds per node: a 50 µs frame of 1,000 nodes gives 5e-8, that is 50 ns.
  state.counters["ns_per_node"] = benchmark::Counter(static_cast<double>(state.iterations() * count),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ActionFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
