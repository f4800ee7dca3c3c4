// Decoded pictures are premultiplied by our own loop in one pass: every colour at every alpha
// must come out as SDL's conversion and premultiplication made it, in the runs of four and in
// the pixels left over at a row's end, so every frame drawn from them stays the same.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "stage/render/surface_texture.h"
#include "tests/support/surfaces.h"

namespace {

using tutu::testing::pixelAt;
using tutu::testing::Surface;

// Straight-alpha pixels as pictures are decoded (bytes R, G, B, A), going through every pair
// of colour and alpha, the three colours apart.
Surface decoded(int w, int h) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int i = y * w + x, colour = i % 256, alpha = i / 256 % 256;
      auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = static_cast<std::uint8_t>(colour);
      p[1] = static_cast<std::uint8_t>(255 - colour);
      p[2] = static_cast<std::uint8_t>(colour ^ 0x5A);
      p[3] = static_cast<std::uint8_t>(alpha);
    }
  return s;
}

// What SDL makes of them: converted to ARGB, then premultiplied.
Surface bySdl(const SDL_Surface& straight) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, straight.w, straight.h, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_ConvertPixels(straight.w, straight.h, straight.format->format, straight.pixels, straight.pitch,
                    SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
  SDL_PremultiplyAlpha(s->w, s->h, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                       s->pitch);
  return s;
}

TEST(Premultiply, EveryColourAtEveryAlphaComesOutAsSdlMakesIt) {
  struct Size {
    int w, h;
  };
  // 256 x 256: every pair in runs of four; 7 wide: three left over at the end of each row.
  for (const Size size : {Size{256, 256}, Size{7, 9}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    const Surface straight = decoded(size.w, size.h);
    const Surface expected = bySdl(*straight);
    const Surface made(stage::premultipliedCopyOf(*straight));
    ASSERT_TRUE(made);
    ASSERT_EQ(made->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    int differ = 0;
    for (int y = 0; y < size.h; ++y)
      for (int x = 0; x < size.w; ++x)
        if (pixelAt(*made, x, y) != pixelAt(*expected, x, y) && differ++ < 3)
          ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << pixelAt(*made, x, y) << " instead of "
                        << pixelAt(*expected, x, y);
    EXPECT_EQ(differ, 0);
  }
}

}  // namespace
