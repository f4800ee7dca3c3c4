// One software-rendered 960x640 frame of 300 alpha-blended 64x64 sprites (half of them
// turned, four pictures) and three particle effects, drawn through the director, beside a
// raw loop of SDL_RenderGeometry calls drawing exactly the same quads.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/picture_stage.h"
#include "bench/support/ratio_reporter.h"
#include "bench/support/recording_renderer.h"
#include "stage/director/director.h"
#include "stage/node/sprite.h"
#include "stage/particle/particle_system.h"
#include "stage/render/surface_texture.h"

namespace {

using tutu::bench::RecordingRenderer;

constexpr int kSprites = 300;
constexpr int kPictures = 4;
// Used twice by index: first to write the effect files, then to load them.
constexpr const char* kEffects[] = {"burst.plist", "glow.plist", "trail.plist"};

// A soft-edged disc, so every pixel really blends.
stage::Color discPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // 31.5 is the middle of a 64-pixel side. Alpha stays at its peak of 212 up to 6.4 pixels from
  // the centre, then falls: about 45 at the middle of an edge and 0 in the corners.
  const float d = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f) / 32;
  return {r, g, b, static_cast<std::uint8_t>(std::clamp(1.2f - d, 0.0f, 1.0f) * 212)};
}

// Fills in the one %d of the template, so a literal percent sign added to the text would have to
// be doubled. At 60 particles a second living 2 seconds each, an effect levels off at its maximum
// of 120.
std::string effect(int additive) {
  char text[2048];
  std::snprintf(text, sizeof text, R"(<?xml version="1.0" encoding="UTF-8"?>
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
  return text;
}

// The scene, built once and shared by both measurements.
struct Stage {
  // The order matters: pictures and effect files are written before the scene that loads them, and
  // the scene must be playing and filled before its frame is recorded.
  Stage() : pictures("tutu-render-bench", 960, 640) {
    constexpr std::uint8_t kTints[kPictures][3] = {{240, 120, 160}, {120, 200, 240}, {250, 220, 90}, {170, 120, 230}};
    for (int i = 0; i < kPictures; ++i)
      pictures.writePicture("picture" + std::to_string(i) + ".png", 64, 64,
                            [&](int x, int y) { return discPixel(x, y, kTints[i][0], kTints[i][1], kTints[i][2]); });
    // Only the middle effect, glow.plist, blends additively.
    for (int i = 0; i < 3; ++i) pictures.writeFile(kEffects[i], effect(i == 1));

    auto scene = std::make_unique<stage::Scene>();
    for (int i = 0; i < kSprites; ++i) {
      // Cycling through the pictures gives each one 75 sprites and never the same picture to two
      // sprites in a row.
      auto* s = scene->add(stage::Sprite::create("picture" + std::to_string(i % kPictures) + ".png"));
      // Spreads the positions without randomness, x within 32 to 931 and y within 32 to 611;
      // sprite 25 gets x = 32 + 925 % 900 = 57.
      s->setPosition(static_cast<float>(32 + (i * 37) % 900), static_cast<float>(32 + (i * 53) % 580));
      if (i % 2) s->setRotation(static_cast<float>(i * 7 % 360));
      s->setOpacity(200 + i % 56);
    }
    // Seeded before the effects are created, so that runs start from the same random sequence.
    stage::ParticleSystem::setRandomSeed(7);
    for (int i = 0; i < 3; ++i) {
      // An effect that fails to load is skipped and left out of the count, which shows up in the
      // "effects" counter.
      auto* p = scene->add(stage::ParticleSystem::create(kEffects[i]));
      if (p) p->setPosition(240.0f + 240 * i, 320);
      particles += p != nullptr;
    }
    pictures.play(std::move(scene));
    // Longer than the 2-second particle lifespan, so the first particles have already been
    // replaced.
    pictures.driver.advance(2.5);  // the effects fill up

    // One recorded frame gives the raw loop its quads; each texture gets its blend mode
    // once, up front, as a hand-written loop would.
    RecordingRenderer recorder(pictures.renderer());
    stage::director().setRenderer(&recorder);
    stage::director().step(0);
    // The recorder is local to this constructor, so the director must get the real renderer back
    // before it goes away.
    stage::director().setRenderer(&pictures.renderer());
    calls = recorder.calls;
    for (const auto& c : calls) {
      auto* surface = dynamic_cast<const stage::SurfaceTexture*>(c.texture);
      // Adds one entry per call, null included, to keep this list in step with calls by index.
      sdlTextures.push_back(surface ? SDL_CreateTextureFromSurface(sdl(), surface->surface()) : nullptr);
    }
    for (const auto& c : calls) quads += static_cast<int>(c.vertices.size() / 4);
  }
  // Runs before the members are destroyed, so the textures go while the renderer held by pictures
  // still exists.
  ~Stage() {
    for (SDL_Texture* t : sdlTextures) SDL_DestroyTexture(t);
  }
  SDL_Renderer* sdl() { return pictures.renderer().sdl(); }

  tutu::bench::PictureStage pictures;
  std::vector<RecordingRenderer::Call> calls;
  std::vector<SDL_Texture*> sdlTextures;
  int particles = 0;
  int quads = 0;
};

// Built on first use, which both benchmarks do ahead of their timed loops, so setup is not
// measured.
Stage& shared() {
  static Stage s;
  return s;
}

void BM_DirectorFrame(benchmark::State& state) {
  Stage& s = shared();
  // A zero step: the same picture every frame, so both loops draw the same quads; drawn whole,
  // as the raw loop draws it (kept pixels would make it nearly free).
  for (auto _ : state) {
    s.pictures.renderer().redrawAll();
    stage::director().step(0);
  }
  // The counters describe the frame recorded during setup, not the frames timed here.
  state.counters["draw_calls"] = static_cast<double>(s.calls.size());
  state.counters["quads"] = s.quads;
  state.counters["effects"] = s.particles;
}

void BM_RawGeometryFrame(benchmark::State& state) {
  Stage& s = shared();
  SDL_Renderer* r = s.sdl();
  std::vector<std::vector<SDL_Vertex>> vertices;
  for (const auto& c : s.calls) {
    std::vector<SDL_Vertex> v(c.vertices.size());
    // Copies the bytes as they are, so the recorded vertex must keep the size and layout of
    // SDL_Vertex. Doing it here keeps the conversion out of the timing.
    std::memcpy(v.data(), c.vertices.data(), sizeof(SDL_Vertex) * v.size());
    vertices.push_back(std::move(v));
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    // One index picks the texture, vertices and indices of the same recorded call, replayed in the
    // recorded order.
    for (std::size_t i = 0; i < s.calls.size(); ++i)
      SDL_RenderGeometry(r, s.sdlTextures[i], vertices[i].data(), static_cast<int>(vertices[i].size()),
                         s.calls[i].indices.data(), static_cast<int>(s.calls[i].indices.size()));
    SDL_RenderPresent(r);
  }
  state.counters["draw_calls"] = static_cast<double>(s.calls.size());
}

BENCHMARK(BM_DirectorFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawGeometryFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The ratio looks the two benchmarks up by name, so renaming either function means changing its
  // string here too.
  return tutu::bench::runBenchmarks(argc, argv, [](const tutu::bench::TimesTable& times) {
    tutu::bench::printRatios(times, "BM_DirectorFrame", "BM_RawGeometryFrame", "director / raw SDL_RenderGeometry");
  });
}
