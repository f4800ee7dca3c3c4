// One software-rendered 960x640 frame of 300 alpha-blended 64x64 sprites (half of them
// turned, four pictures) and three particle effects, drawn through the director, beside a
// raw loop of SDL_RenderGeometry calls drawing exactly the same quads.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "stage/director/director.h"
#include "stage/node/sprite.h"
#include "stage/particle/particle_system.h"
#include "stage/render/sdl_renderer.h"
#include "stage/render/surface_texture.h"
#include "stage/resource/files.h"
#include "stage/resource/texture_cache.h"
#include "tests/support/stage_driver.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSprites = 300;
constexpr int kPictures = 4;
constexpr const char* kEffects[] = {"burst.plist", "glow.plist", "trail.plist"};

// A soft-edged disc, so every pixel really blends.
void writeDisc(const std::string& path, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 64; ++y) {
    auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < 64; ++x) {
      const float d = std::hypot(x - 31.5f, y - 31.5f) / 32;
      row[x * 4 + 0] = r;
      row[x * 4 + 1] = g;
      row[x * 4 + 2] = b;
      row[x * 4 + 3] = static_cast<std::uint8_t>(std::clamp(1.2f - d, 0.0f, 1.0f) * 212);
    }
  }
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
}

void writeEffect(const std::string& path, int additive) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  std::fprintf(f, R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>120</integer>
<key>duration</key><real>-1.0</real>
<key>emissionRate</key><real>60.0</real>
<key>particleLifespan</key><real>2.0</real>
<key>speed</key><real>60.0</real><key>speedVariance</key><real>20.0</real>
<key>angle</key><real>90.0</real><key>angleVariance</key><real>180.0</real>
<key>startParticleSize</key><real>24.0</real><key>finishParticleSize</key><real>8.0</real>
<key>rotationEnd</key><real>180.0</real>
<key>startColorRed</key><real>1.0</real><key>startColorGreen</key><real>1.0</real>
<key>startColorBlue</key><real>1.0</real><key>startColorAlpha</key><real>1.0</real>
<key>finishColorRed</key><real>1.0</real><key>finishColorGreen</key><real>0.8</real>
<key>finishColorBlue</key><real>0.6</real><key>finishColorAlpha</key><real>0.2</real>
<key>textureFileName</key><string>picture0.png</string>
<key>blendAdditive</key><integer>%d</integer>
</dict></plist>
)",
               additive);
  std::fclose(f);
}

// Passes every draw to the real renderer and keeps a copy of it, for the raw loop.
class RecordingRenderer : public stage::Renderer {
 public:
  struct Call {
    const stage::Texture* texture;
    std::vector<stage::Vertex> vertices;
    std::vector<int> indices;
    stage::Blend blend;
  };
  explicit RecordingRenderer(stage::Renderer& real) : real_(real) {}
  int pixelWidth() const override { return real_.pixelWidth(); }
  int pixelHeight() const override { return real_.pixelHeight(); }
  void beginFrame(stage::Color c) override {
    calls.clear();
    real_.beginFrame(c);
  }
  void drawTriangles(const stage::Texture* t, const stage::Vertex* v, int vn, const int* i, int in,
                     stage::Blend b) override {
    calls.push_back({t, {v, v + vn}, {i, i + in}, b});
    real_.drawTriangles(t, v, vn, i, in, b);
  }
  bool readPixels(stage::Image& out) override { return real_.readPixels(out); }
  void endFrame() override { real_.endFrame(); }
  std::vector<Call> calls;

 private:
  stage::Renderer& real_;
};

// The scene, built once and shared by both measurements.
struct Stage {
  Stage() {
    folder = (fs::temp_directory_path() / "tutu-render-bench").string() + "/";
    fs::create_directories(folder);
    constexpr std::uint8_t kTints[kPictures][3] = {{240, 120, 160}, {120, 200, 240}, {250, 220, 90}, {170, 120, 230}};
    for (int i = 0; i < kPictures; ++i)
      writeDisc(folder + "picture" + std::to_string(i) + ".png", kTints[i][0], kTints[i][1], kTints[i][2]);
    for (int i = 0; i < 3; ++i) writeEffect(folder + kEffects[i], i == 1);
    stage::files().setRoot(folder);
    stage::textures().clear();
    stage::director().setAnimationInterval(tutu::testing::StageDriver::kFrame);

    renderer = stage::SdlRenderer::createSoftware(960, 640);
    auto scene = std::make_unique<stage::Scene>();
    for (int i = 0; i < kSprites; ++i) {
      auto* s = scene->add(stage::Sprite::create("picture" + std::to_string(i % kPictures) + ".png"));
      s->setPosition(static_cast<float>(32 + (i * 37) % 900), static_cast<float>(32 + (i * 53) % 580));
      if (i % 2) s->setRotation(static_cast<float>(i * 7 % 360));
      s->setOpacity(200 + i % 56);
    }
    stage::ParticleSystem::setRandomSeed(7);
    for (int i = 0; i < 3; ++i) {
      auto* p = scene->add(stage::ParticleSystem::create(kEffects[i]));
      if (p) p->setPosition(240.0f + 240 * i, 320);
      particles += p != nullptr;
    }
    stage::director().runWithScene(std::move(scene));
    stage::director().setRenderer(renderer.get());
    driver.advance(2.5);  // the effects fill up

    // One recorded frame gives the raw loop its quads; each texture gets its blend mode
    // once, up front, as a hand-written loop would.
    RecordingRenderer recorder(*renderer);
    stage::director().setRenderer(&recorder);
    driver.director().step(0);
    stage::director().setRenderer(renderer.get());
    calls = recorder.calls;
    for (const auto& c : calls) {
      auto* surface = dynamic_cast<const stage::SurfaceTexture*>(c.texture);
      sdlTextures.push_back(surface ? SDL_CreateTextureFromSurface(renderer->sdl(), surface->surface()) : nullptr);
    }
    for (const auto& c : calls) quads += static_cast<int>(c.vertices.size() / 4);
  }
  ~Stage() {
    stage::Director::reset();
    for (SDL_Texture* t : sdlTextures) SDL_DestroyTexture(t);
    renderer.reset();
    stage::textures().clear();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  tutu::testing::StageDriver driver;
  std::string folder;
  std::unique_ptr<stage::SdlRenderer> renderer;
  std::vector<RecordingRenderer::Call> calls;
  std::vector<SDL_Texture*> sdlTextures;
  int particles = 0;
  int quads = 0;
};

Stage& shared() {
  static Stage s;
  return s;
}

void BM_DirectorFrame(benchmark::State& state) {
  Stage& s = shared();
  // A zero step: the same picture every frame, so both loops draw the same quads.
  for (auto _ : state) stage::director().step(0);
  state.counters["draw_calls"] = static_cast<double>(s.calls.size());
  state.counters["quads"] = s.quads;
  state.counters["effects"] = s.particles;
}

void BM_RawGeometryFrame(benchmark::State& state) {
  Stage& s = shared();
  SDL_Renderer* r = s.renderer->sdl();
  std::vector<std::vector<SDL_Vertex>> vertices;
  for (const auto& c : s.calls) {
    std::vector<SDL_Vertex> v(c.vertices.size());
    std::memcpy(v.data(), c.vertices.data(), sizeof(SDL_Vertex) * v.size());
    vertices.push_back(std::move(v));
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (std::size_t i = 0; i < s.calls.size(); ++i)
      SDL_RenderGeometry(r, s.sdlTextures[i], vertices[i].data(), static_cast<int>(vertices[i].size()),
                         s.calls[i].indices.data(), static_cast<int>(s.calls[i].indices.size()));
    SDL_RenderPresent(r);
  }
  state.counters["draw_calls"] = static_cast<double>(s.calls.size());
}

BENCHMARK(BM_DirectorFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawGeometryFrame)->Unit(benchmark::kMillisecond);

// Prints the director's time over the raw loop's once both have run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;  // repetitions: average them ourselves
      auto& [sum, count] = times_[run.run_name.function_name];
      sum += run.GetAdjustedRealTime();
      ++count;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto d = times_.find("BM_DirectorFrame"), raw = times_.find("BM_RawGeometryFrame");
    if (d == times_.end() || raw == times_.end() || raw->second.first <= 0) return;
    const double director = d->second.first / d->second.second;
    const double rawLoop = raw->second.first / raw->second.second;
    std::printf("director / raw SDL_RenderGeometry: %.3f\n", director / rawLoop);
  }

 private:
  std::map<std::string, std::pair<double, int>> times_;  // sum, runs
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
