// A fade over kept frames: the pixels under the veil are kept apart and only darkened again,
// and every frame of the fade must still equal the same frame drawn whole, through a veil
// coming and going, a sprite moving under it, the scene changing under a black frame, and
// calls drawn over the veil (the host's banner).
#include <SDL.h>
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "stage/render/sdl_renderer.h"
#include "stage/render/surface_texture.h"

namespace {

using stage::Vertex;

constexpr stage::Color kWhite{255, 255, 255, 255};
constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};

// A picture whose every pixel differs from its neighbours, so a pixel off shows.
std::shared_ptr<stage::SurfaceTexture> pattern(int w, int h, int seed, std::uint8_t alpha) {
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch + x * 4;
      p[0] = static_cast<Uint8>(x * 7 + seed);
      p[1] = static_cast<Uint8>(y * 11 + seed * 3);
      p[2] = static_cast<Uint8>((x ^ y) * 5);
      p[3] = alpha;
    }
  return stage::SurfaceTexture::fromSurface(pixels);
}

// One frame as the director draws it: a background, a sprite turned a little (our own
// rasteriser) at `spriteX`, the veil when there is one, and the banner over it all.
struct FadeFrame {
  int background;  // 0 or 1: the old scene or the new one
  float spriteX;
  std::optional<std::uint8_t> veil;
  bool banner = true;
  bool readBackInFrame = false;  // a screenshot taken before the frame ends
};

constexpr FadeFrame kFrames[] = {
    {0, 10, {}},
    {0, 12, {}},
    {0, 14, 20},               // the fade starts
    {0, 14, 40},               // darker, nothing moved
    {0, 16, 40, false},        // as dark: the sprite moved, the banner went
    {0, 18, 60},               // both changed
    {0, 18, 255},              // black
    {0, 18, 255},              // held black
    {1, 30, 255},              // the new scene, under a black frame
    {1, 32, 200},              // lightening
    {1, 34, 100, true, true},  // a screenshot mid-frame
    {1, 34, 90},               // the frame after it
    {1, 36, 0},
    {1, 38, {}},  // the fade is over
    {1, 40, {}},
    {0, 10, 30},  // another fade straight after
    {0, 10, {}, false},
};

struct Output {
  int w, h;
  bool bars;
};

void PrintTo(const Output& o, std::ostream* os) { *os << o.w << "x" << o.h << (o.bars ? " with bars" : ""); }

class KeptFrameVeil : public ::testing::TestWithParam<Output> {};

TEST_P(KeptFrameVeil, EveryFrameOfAFadeLooksAsIfDrawnWhole) {
  const Output out = GetParam();
  auto renderer = stage::SdlRenderer::createSoftware(out.w, out.h);
  ASSERT_TRUE(renderer && renderer->keepsFrames());
  if (out.bars) renderer->keepAspect(3, 2);
  const std::shared_ptr<stage::SurfaceTexture> backgrounds[] = {pattern(90, 60, 1, 255), pattern(90, 60, 90, 255)};
  const auto sprite = pattern(24, 16, 40, 160);
  const int w = renderer->pixelWidth(), h = renderer->pixelHeight();
  const long long frameArea = static_cast<long long>(w) * h;
  for (std::size_t at = 0; at < std::size(kFrames); ++at) {
    const FadeFrame& f = kFrames[at];
    SCOPED_TRACE("frame " + std::to_string(at));
    renderer->beginFrame({30, 40, 50, 255});
    const float bw = static_cast<float>(w), bh = static_cast<float>(h);
    const Vertex background[4] = {
        {0, 0, kWhite, 0, 0}, {bw, 0, kWhite, 1, 0}, {bw, bh, kWhite, 1, 1}, {0, bh, kWhite, 0, 1}};
    renderer->drawTriangles(backgrounds[f.background].get(), background, 4, kQuad, 6, stage::Blend::Alpha);
    const float x = f.spriteX, y = 20;
    const Vertex turned[4] = {{x, y, kWhite, 0, 0},
                              {x + 24, y + 3, kWhite, 1, 0},
                              {x + 21, y + 19, kWhite, 1, 1},
                              {x - 3, y + 16, kWhite, 0, 1}};
    renderer->drawTriangles(sprite.get(), turned, 4, kQuad, 6, stage::Blend::Alpha);
    if (f.veil) renderer->drawVeil(*f.veil);
    if (f.banner) {
      const stage::Color strip{200, 180, 40, 230};
      const Vertex band[4] = {{0, 0, strip, 0, 0}, {bw, 0, strip, 0, 0}, {bw, 8, strip, 0, 0}, {0, 8, strip, 0, 0}};
      renderer->drawTriangles(nullptr, band, 4, kQuad, 6, stage::Blend::Alpha);
    }
    stage::Image kept, whole;
    if (f.readBackInFrame) {
      ASSERT_TRUE(renderer->readPixels(kept));
    }
    renderer->endFrame();
    ASSERT_TRUE(renderer->readPixels(kept));
    ASSERT_TRUE(renderer->redrawLastFrameWhole(whole));
    ASSERT_EQ(kept.rgba.size(), whole.rgba.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < kept.rgba.size(); ++i) differ += kept.rgba[i] != whole.rgba[i];
    EXPECT_EQ(differ, 0u);
    // Under an unchanged scene only the veil's darkness changes: nothing is drawn again.
    if (at == 3) {
      EXPECT_EQ(renderer->lastDrawnPixels(), 0);
    }
    if (at == 4) {
      EXPECT_LT(renderer->lastDrawnPixels() * 4, frameArea) << "the sprite and the banner";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, KeptFrameVeil, ::testing::Values(Output{120, 80, false}, Output{150, 90, true}),
                         [](const ::testing::TestParamInfo<Output>& output) {
                           return output.param.bars ? std::string("WithBars") : std::string("WholeOutput");
                         });

}  // namespace
