// The software renderer's pixel work at full HD, each kind done three ways on the same frame:
// SDL's own (its blitter, blended fill and textured triangles), our own loops, and pixman's:
// - a copy: a 1920x1080 picture that is partly clear, partly opaque, partly see-through;
// - a veil: the fade's half-dark fill over the whole frame;
// - a turned picture: 1024x1024, turned 20 degrees, sampled and blended (and, kept, only
//   blended); pixman's way is its filtered transform under a mask of the quad's pixels; and
//   ours on a cut-out read from memory (cold), as the game meets a dancer's bones;
// - a zoom: the same picture scaled to 1.3 times its size, not turned.
// Run by hand: build-bench/bench/blend_bench; ns_per_pixel is the figure to compare.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "stage/render/compositing.h"
#include "stage/render/ink_rows.h"
#include "stage/render/mapped_quad.h"
#include "tests/support/surfaces.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

using tutu::testing::Surface;

// Like the game's art: clear round the shape, opaque inside, soft at its edges.
Surface artwork(int w, int h, Uint32 format) {
  Surface s = tutu::testing::filled(w, h, 0, format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double wave = std::sin(x * 0.013) * std::cos(y * 0.017) + 0.25;
      const auto a = static_cast<Uint8>(std::clamp(wave * 600.0, 0.0, 255.0));
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
          SDL_MapRGBA(s->format, static_cast<Uint8>(x), static_cast<Uint8>(y), 160, a);
    }
  return s;
}

Surface frame() { return tutu::testing::filled(kWidth, kHeight, 0xFF336699); }

void perPixel(benchmark::State& state, long long pixels) {
  // A rate of billions of pixels a second, inverted: nanoseconds a pixel.
  state.counters["ns_per_pixel"] = benchmark::Counter(static_cast<double>(state.iterations() * pixels) * 1e-9,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

enum Way { kSdl, kOurs, kBest };  // kBest: pixman where the build has it

void BM_Copy(benchmark::State& state) {
  const Way way = static_cast<Way>(state.range(0));
  Surface target = frame();
  const Surface straight = artwork(kWidth, kHeight, SDL_PIXELFORMAT_ARGB8888);
  const Surface picture = tutu::testing::premultipliedCopy(*straight);
  SDL_SetSurfaceBlendMode(straight.get(), SDL_BLENDMODE_BLEND);
  const SDL_Rect all{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    if (way == kSdl) {
      SDL_Rect to = all;
      SDL_BlitSurface(straight.get(), nullptr, target.get(), &to);
    } else {
      stage::composite(*target, all, *picture, 0, 0, stage::Color::white(), SDL_BLENDMODE_BLEND,
                       way == kOurs ? stage::Loops::Ours : stage::Loops::Best);
    }
    benchmark::ClobberMemory();
  }
  perPixel(state, static_cast<long long>(kWidth) * kHeight);
}

void BM_Veil(benchmark::State& state) {
  const Way way = static_cast<Way>(state.range(0));
  Surface target = frame();
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target.get());
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 128);
  const SDL_Rect all{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    if (way == kSdl) {
      SDL_RenderFillRect(sdl, &all);
      SDL_RenderFlush(sdl);
    } else {
      stage::blendFill(*target, all, {0, 0, 0, 128}, SDL_BLENDMODE_BLEND,
                       way == kOurs ? stage::Loops::Ours : stage::Loops::Best);
    }
    benchmark::ClobberMemory();
  }
  SDL_DestroyRenderer(sdl);
  perPixel(state, static_cast<long long>(kWidth) * kHeight);
}

constexpr int kSide = 1024;

std::vector<stage::Vertex> turnedQuad(float degrees = 20, float scale = 1) {
  const float c = std::cos(degrees * 3.14159265f / 180) * scale, s = std::sin(degrees * 3.14159265f / 180) * scale;
  const float dx[4] = {-1, 1, 1, -1}, dy[4] = {-1, -1, 1, 1}, us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
  std::vector<stage::Vertex> q(4);
  for (int i = 0; i < 4; ++i) {
    const float x = dx[i] * kSide / 2, y = dy[i] * kSide / 2;
    q[i] = {kWidth / 2.0f + x * c - y * s, kHeight / 2.0f + x * s + y * c, stage::Color::white(), us[i], vs[i]};
  }
  return q;
}

// The pixels drawn: the quad's own area.
constexpr long long kTurnedPixels = static_cast<long long>(kSide) * kSide;

// pixman's rendition: the picture under the quad's map, filtered, over the frame, inside a
// mask of the pixels our rasteriser counts as the quad's.
struct PixmanTurned {
  PixmanTurned(SDL_Surface& target, const SDL_Surface& picture, const std::vector<stage::Vertex>& q,
               const SDL_Surface& ours, const stage::PixelRect& area)
      : pitch((ours.w + 3) / 4 * 4), mask(static_cast<std::size_t>(pitch) * ours.h), x(area.x0), y(area.y0) {
    for (int row = 0; row < ours.h; ++row)
      for (int col = 0; col < ours.w; ++col)
        mask[static_cast<std::size_t>(row) * pitch + col] =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(ours.pixels) + row * ours.pitch)[col] ? 255 : 0;
    dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, target.w, target.h, static_cast<uint32_t*>(target.pixels),
                                   target.pitch);
    src = pixman_image_create_bits(PIXMAN_a8r8g8b8, picture.w, picture.h, static_cast<uint32_t*>(picture.pixels),
                                   picture.pitch);
    coverage = pixman_image_create_bits(PIXMAN_a8, ours.w, ours.h, reinterpret_cast<uint32_t*>(mask.data()), pitch);
    // Frame to picture: the inverse of the quad's map (corner 0 at u = v = 0, edges 0-1 and 0-3).
    const double ax = q[1].x - q[0].x, ay = q[1].y - q[0].y, bx = q[3].x - q[0].x, by = q[3].y - q[0].y;
    const double det = ax * by - ay * bx, w = picture.w, h = picture.h;
    const double xx = by / det * w, xy = -bx / det * w, yx = -ay / det * h, yy = ax / det * h;
    auto fixed = [](double v) { return static_cast<pixman_fixed_t>(std::lround(v * 65536)); };
    const pixman_transform_t t{{{fixed(xx), fixed(xy), fixed(-xx * q[0].x - xy * q[0].y)},
                                {fixed(yx), fixed(yy), fixed(-yx * q[0].x - yy * q[0].y)},
                                {0, 0, pixman_fixed_1}}};
    pixman_image_set_transform(src, &t);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
  }
  ~PixmanTurned() {
    pixman_image_unref(dst);
    pixman_image_unref(src);
    pixman_image_unref(coverage);
  }
  void draw(int w, int h) { pixman_image_composite32(PIXMAN_OP_OVER, src, coverage, dst, x, y, 0, 0, x, y, w, h); }

  int pitch;
  std::vector<std::uint8_t> mask;
  int x, y;
  pixman_image_t *dst = nullptr, *src = nullptr, *coverage = nullptr;
};

void BM_Turned(benchmark::State& state) {
  const Way way = static_cast<Way>(state.range(0));
  Surface target = frame();
  const Surface straight = artwork(kSide, kSide, SDL_PIXELFORMAT_ARGB8888);
  const Surface picture = tutu::testing::premultipliedCopy(*straight);
  const std::vector<stage::Vertex> q = turnedQuad();
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target.get());
  SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, straight.get());
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  std::vector<SDL_Vertex> vertices;
  for (const stage::Vertex& v : q) vertices.push_back({{v.x, v.y}, {255, 255, 255, 255}, {v.u, v.v}});
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  const SDL_Rect all{0, 0, kWidth, kHeight};
  const stage::PixelRect area = stage::mappedBounds(q.data()).clippedTo({0, 0, kWidth, kHeight});
  const Surface ours(stage::turnedPixels(*picture, q.data(), area));
  PixmanTurned pixman(*target, *picture, q, *ours, area);
  const stage::InkRows ink(*picture);  // as the game draws it: the clear ends of rows not read
  for (auto _ : state) {
    if (way == kSdl) {
      SDL_RenderGeometry(sdl, texture, vertices.data(), 4, indices, 6);
      SDL_RenderFlush(sdl);
    } else if (way == kOurs) {
      stage::drawMappedQuad(*target, all, 0, 0, *picture, q.data(), SDL_BLENDMODE_BLEND, stage::Loops::Best, &ink);
    } else {
      pixman.draw(ours->w, ours->h);
    }
    benchmark::ClobberMemory();
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(sdl);
  perPixel(state, kTurnedPixels);
}

// As the game meets its turned pictures: a cut-out (clear round an ellipse, as an arm or a
// head is) read from memory, not from the caches (the frames are 33 ms apart), ours only.
void BM_TurnedCold(benchmark::State& state) {
  Surface target = frame();
  Surface picture = tutu::testing::premultipliedCopy(*artwork(kSide, kSide, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const double dx = (x - kSide / 2.0) / (kSide * 0.45), dy = (y - kSide / 2.0) / (kSide * 0.3);
      if (dx * dx + dy * dy > 1) tutu::testing::pixelAt(*picture, x, y) = 0;
    }
  const stage::InkRows ink(*picture);
  const std::vector<stage::Vertex> q = turnedQuad();
  const SDL_Rect all{0, 0, kWidth, kHeight};
  std::vector<std::uint8_t> elsewhere(64 << 20, 1);  // more than the caches hold
  for (auto _ : state) {
    state.PauseTiming();
    for (std::size_t i = 0; i < elsewhere.size(); i += 64) ++elsewhere[i];
    benchmark::DoNotOptimize(elsewhere.data());
    state.ResumeTiming();
    stage::drawMappedQuad(*target, all, 0, 0, *picture, q.data(), SDL_BLENDMODE_BLEND, stage::Loops::Best, &ink);
    benchmark::ClobberMemory();
  }
  perPixel(state, kTurnedPixels);
}

// A turned picture that does not move: its pixels kept, only put onto the frame.
void BM_TurnedKept(benchmark::State& state) {
  Surface target = frame();
  const Surface picture = tutu::testing::premultipliedCopy(*artwork(kSide, kSide, SDL_PIXELFORMAT_ARGB8888));
  const std::vector<stage::Vertex> q = turnedQuad();
  const stage::PixelRect area = stage::mappedBounds(q.data()).clippedTo({0, 0, kWidth, kHeight});
  const Surface turned(stage::turnedPixels(*picture, q.data(), area));
  const SDL_Rect all{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    stage::putTurned(*target, all, 0, 0, *turned, area, SDL_BLENDMODE_BLEND);
    benchmark::ClobberMemory();
  }
  perPixel(state, kTurnedPixels);
}

void BM_Zoom(benchmark::State& state) {
  const Way way = static_cast<Way>(state.range(0));
  Surface target = frame();
  const Surface picture = tutu::testing::premultipliedCopy(*artwork(kSide, kSide, SDL_PIXELFORMAT_ARGB8888));
  const std::vector<stage::Vertex> q = turnedQuad(0, 1.3f);
  const SDL_Rect all{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    stage::drawMappedQuad(*target, all, 0, 0, *picture, q.data(), SDL_BLENDMODE_BLEND,
                          way == kOurs ? stage::Loops::Ours : stage::Loops::Best);
    benchmark::ClobberMemory();
  }
  perPixel(state, stage::mappedBounds(q.data()).clippedTo({0, 0, kWidth, kHeight}).area());
}

void ways(benchmark::internal::Benchmark* b) {
  b->ArgName("sdl0_ours1_best2")->Arg(kSdl)->Arg(kOurs)->Arg(kBest)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Copy)->Apply(ways);
BENCHMARK(BM_Veil)->Apply(ways);
BENCHMARK(BM_Turned)->Apply(ways);
BENCHMARK(BM_TurnedCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurnedKept)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zoom)->ArgName("ours1_best2")->Arg(kOurs)->Arg(kBest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
