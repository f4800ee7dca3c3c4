// A frame that keeps its shape inside an output of any shape: the largest one that fits,
// centred, and everything the game draws or reads back stays inside it.
#include <SDL.h>
#include <gtest/gtest.h>

#include "stage/render/sdl_renderer.h"

namespace {

struct FitCase {
  int outW, outH;
  stage::SdlRenderer::FrameRect frame;
};

TEST(Letterbox, TheFrameIsTheLargestOfItsShapeCentredInTheOutput) {
  const FitCase cases[] = {
      {960, 640, {0, 0, 960, 640}},     // the shape itself
      {600, 700, {0, 150, 600, 400}},   // tall: bars above and below
      {1600, 600, {350, 0, 900, 600}},  // wide: bars left and right
      {1280, 800, {40, 0, 1200, 800}},  // a laptop screen
      {601, 401, {0, 0, 601, 400}},     // whole pixels, never larger than the output
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH));
    auto r = stage::SdlRenderer::createSoftware(c.outW, c.outH);
    ASSERT_TRUE(r);
    r->keepAspect(960, 640);
    const auto f = r->frameRect();
    EXPECT_EQ(f.x, c.frame.x);
    EXPECT_EQ(f.y, c.frame.y);
    EXPECT_EQ(f.w, c.frame.w);
    EXPECT_EQ(f.h, c.frame.h);
    EXPECT_EQ(r->pixelWidth(), c.frame.w);
    EXPECT_EQ(r->pixelHeight(), c.frame.h);
  }
}

TEST(Letterbox, TheBarsAreBlackAndAReadBackIsTheFrameAlone) {
  auto r = stage::SdlRenderer::createSoftware(600, 700);
  ASSERT_TRUE(r);
  r->keepAspect(960, 640);
  r->beginFrame({250, 200, 220, 255});
  stage::Image frame;
  ASSERT_TRUE(r->readPixels(frame));
  EXPECT_EQ(frame.width, 600);
  EXPECT_EQ(frame.height, 400);
  // Every pixel of the frame has the game's clear colour, so none of the bars was read.
  for (std::size_t i = 0; i < frame.rgba.size(); i += 4) {
    ASSERT_EQ(frame.rgba[i], 250) << i / 4;
    ASSERT_EQ(frame.rgba[i + 2], 220) << i / 4;
  }
  // The output outside the frame stays black.
  Uint32 pixel = 0;
  const SDL_Rect bar{10, 20, 1, 1};
  SDL_RenderSetViewport(r->sdl(), nullptr);
  ASSERT_EQ(SDL_RenderReadPixels(r->sdl(), &bar, SDL_PIXELFORMAT_RGBA32, &pixel, 4), 0);
  const auto* rgba = reinterpret_cast<const Uint8*>(&pixel);
  EXPECT_EQ(rgba[0] + rgba[1] + rgba[2], 0);
}

}  // namespace
