// Many small sprites scattered over a full-HD frame, every one moving each frame, as confetti
// or snow would: the kept-frame renderer drawing only what changed, beside the same renderer
// told to draw every frame whole. Also the merging of that many changed parts alone.
// Prints kept / whole per sprite count: above 1.10 the kept frames cost too much. On a shared
// machine, run it with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true:
// the fastest of the runs counts.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/picture_stage.h"
#include "bench/support/ratio_reporter.h"
#include "stage/director/director.h"
#include "stage/node/sprite.h"
#include "stage/render/damage.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kSide = 32;

// A backdrop and `count` half-clear flakes, each with its own place and drift.
struct Flakes {
  explicit Flakes(int count) : pictures("tutu-scattered-bench", kWidth, kHeight) {
    pictures.writePicture("backdrop.png", 64, 64, [](int, int) { return stage::Color{90, 140, 200, 255}; });
    pictures.writePicture("flake.png", kSide, kSide, [](int, int) { return stage::Color{250, 250, 255, 180}; });
    auto scene = std::make_unique<stage::Scene>();
    auto* backdrop = scene->add(stage::Sprite::create("backdrop.png"));
    backdrop->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    backdrop->setScale(kWidth / 64.0f, kHeight / 64.0f);
    for (int i = 0; i < count; ++i) {
      auto* s = scene->add(stage::Sprite::create("flake.png"));
      sprites.push_back(s);
      start.push_back({static_cast<float>((i * 7919) % kWidth), static_cast<float>((i * 4481) % kHeight)});
    }
    place(0);
    pictures.play(std::move(scene));
  }
  // Each flake falls and sways by its own amount.
  void place(int frame) {
    for (std::size_t i = 0; i < sprites.size(); ++i) {
      const float t = static_cast<float>(frame);
      const float x = start[i].x + 6 * std::sin(t * 0.2f + static_cast<float>(i));
      const float y = std::fmod(start[i].y + t * (1.0f + static_cast<float>(i % 5)), static_cast<float>(kHeight));
      sprites[i]->setPosition(x, y);
    }
  }
  void frame(bool whole) {
    place(++frames);
    if (whole) pictures.renderer().redrawAll();
    stage::director().step(0);
  }

  tutu::bench::PictureStage pictures;
  std::vector<stage::Sprite*> sprites;
  std::vector<stage::Vec2> start;
  int frames = 0;
};

void runFrames(benchmark::State& state, bool whole) {
  Flakes flakes(static_cast<int>(state.range(0)));
  // The first frames upload the pictures and make the backdrop's scaled copy: not what is measured.
  for (int i = 0; i < 10; ++i) flakes.frame(whole);
  long long drawn = 0;
  for (auto _ : state) {
    flakes.frame(whole);
    drawn += flakes.pictures.renderer().lastDrawnPixels();
  }
  state.counters["drawn_share"] =
      static_cast<double>(drawn) / (static_cast<double>(state.iterations()) * kWidth * kHeight);
}

void BM_KeptFrames(benchmark::State& state) { runFrames(state, false); }
void BM_WholeFrames(benchmark::State& state) { runFrames(state, true); }

// Two frames' worth of changed parts (where each sprite was, where it is), merged.
void BM_Merge(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<stage::PixelRect> parts;
  for (int i = 0; i < 2 * count; ++i) {
    const int x = (i * 7919) % (kWidth - kSide), y = (i * 4481) % (kHeight - kSide);
    parts.push_back({x, y, x + kSide, y + kSide});
  }
  for (auto _ : state) {
    stage::Damage damage({0, 0, kWidth, kHeight});
    for (const stage::PixelRect& p : parts) damage.add(p);
    damage.settle(12);
    damage.preferWhole();
    benchmark::DoNotOptimize(damage.rects().data());
  }
}

#define SPRITE_COUNTS ->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_KeptFrames) SPRITE_COUNTS;
BENCHMARK(BM_WholeFrames) SPRITE_COUNTS;
BENCHMARK(BM_Merge)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return tutu::bench::runBenchmarks(argc, argv, [](const tutu::bench::TimesTable& times) {
    tutu::bench::printRatios(times, "BM_KeptFrames", "BM_WholeFrames", "kept / whole, sprites");
  });
}
