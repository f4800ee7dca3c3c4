// Many small sprites scattered over a full-HD frame, every one moving each frame, as confetti
// or snow would: the kept-frame renderer drawing only what changed, beside the same renderer
// told to draw every frame whole. Also the merging of that many changed parts alone.
// Prints kept / whole per sprite count: above 1.10 the kept frames cost too much.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "stage/director/director.h"
#include "stage/node/sprite.h"
#include "stage/render/damage.h"
#include "stage/render/sdl_renderer.h"
#include "stage/resource/files.h"
#include "stage/resource/texture_cache.h"
#include "tests/support/stage_driver.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1920, kHeight = 1080, kSide = 32;

void writeSquare(const std::string& path, int side, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, a));
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
}

// A backdrop and `count` half-clear flakes, each with its own place and drift.
struct Flakes {
  explicit Flakes(int count) {
    folder = (fs::temp_directory_path() / "tutu-scattered-bench").string() + "/";
    fs::create_directories(folder);
    writeSquare(folder + "backdrop.png", 64, 90, 140, 200, 255);
    writeSquare(folder + "flake.png", kSide, 250, 250, 255, 180);
    stage::files().setRoot(folder);
    stage::textures().clear();
    renderer = stage::SdlRenderer::createSoftware(kWidth, kHeight);
    auto scene = std::make_unique<stage::Scene>();
    auto* backdrop = scene->add(stage::Sprite::create("backdrop.png"));
    backdrop->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    backdrop->setScale(kWidth / 64.0f, kHeight / 64.0f);
    for (int i = 0; i < count; ++i) {
      auto* s = scene->add(stage::Sprite::create("flake.png"));
      sprites.push_back(s);
      start.push_back({static_cast<float>((i * 7919) % kWidth), static_cast<float>((i * 4481) % kHeight)});
    }
    stage::director().runWithScene(std::move(scene));
    stage::director().setRenderer(renderer.get());
    place(0);
    driver.director().step(0);
  }
  ~Flakes() {
    stage::Director::reset();
    renderer.reset();
    stage::textures().clear();
    std::error_code ec;
    fs::remove_all(folder, ec);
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
    if (whole) renderer->redrawAll();
    driver.director().step(0);
  }

  tutu::testing::StageDriver driver;
  std::string folder;
  std::unique_ptr<stage::SdlRenderer> renderer;
  std::vector<stage::Sprite*> sprites;
  std::vector<stage::Vec2> start;
  int frames = 0;
};

void runFrames(benchmark::State& state, bool whole) {
  Flakes flakes(static_cast<int>(state.range(0)));
  long long drawn = 0;
  for (auto _ : state) {
    flakes.frame(whole);
    drawn += flakes.renderer->lastDrawnPixels();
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

// Prints kept / whole for each sprite count once both have run: the processor time beside the
// wall time, as a loaded machine stretches the latter.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration)
        times_[run.run_name.function_name][std::stoi(run.run_name.args)] = {run.GetAdjustedRealTime(),
                                                                            run.GetAdjustedCPUTime()};
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [args, kept] : times_["BM_KeptFrames"]) {
      const auto whole = times_["BM_WholeFrames"].find(args);
      if (whole == times_["BM_WholeFrames"].end() || whole->second.real <= 0 || whole->second.cpu <= 0) continue;
      std::printf("sprites %d: kept / whole %.3f (processor time %.3f)\n", args, kept.real / whole->second.real,
                  kept.cpu / whole->second.cpu);
    }
  }

 private:
  struct Times {
    double real, cpu;
  };
  std::map<std::string, std::map<int, Times>> times_;  // benchmark, sprite count
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
