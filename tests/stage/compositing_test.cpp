// Pictures copied onto the frame by our compositing (pixman, and our own loops as the browser
// has them) look as SDL's own blitter drew them, within rounding: the same art, the same
// tints and fades, the same blend modes, whatever the width of a run.
#include "stage/render/compositing.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "tests/support/surfaces.h"

namespace {

using stage::Color;
using stage::Loops;

using tutu::testing::Surface;

std::uint32_t& at(SDL_Surface& s, int x, int y) { return tutu::testing::pixelAt(s, x, y); }

// A frame whose pixels differ from one to the next, in the window's format or our own.
Surface frame(Uint32 format, int w, int h) {
  Surface s = tutu::testing::filled(w, h, 0, format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      at(*s, x, y) = 0xFF000000u | static_cast<std::uint32_t>(x * 13 % 256) << 16 |
                     static_cast<std::uint32_t>(y * 29 % 256) << 8 | static_cast<std::uint32_t>((x + y) * 7 % 256);
  return s;
}

// Straight-alpha art: every opacity from clear to opaque, colours changing across it.
Surface art(int w, int h) {
  Surface s = tutu::testing::filled(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t a = (x * 23 + y * 41) % 256;
      at(*s, x, y) = a << 24 | static_cast<std::uint32_t>(255 - x * 9 % 256) << 16 |
                     static_cast<std::uint32_t>(y * 17 % 256) << 8 | 90;
    }
  return s;
}

// The largest difference of a colour channel between two frames.
int furthestApart(SDL_Surface& a, SDL_Surface& b, std::string& where) {
  int most = 0;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x)
      for (int shift : {16, 8, 0}) {
        const int d =
            std::abs(static_cast<int>(at(a, x, y) >> shift & 0xFF) - static_cast<int>(at(b, x, y) >> shift & 0xFF));
        if (d > most) most = d, where = std::to_string(x) + "," + std::to_string(y) + " bit " + std::to_string(shift);
      }
  return most;
}

TEST(Compositing, CopiesLookAsSdlsBlitterDrewThem) {
  const struct {
    const char* name;
    Color tint;
    int blend;
    Uint32 format;
  } kCases[] = {
      {"blended", Color::white(), SDL_BLENDMODE_BLEND, SDL_PIXELFORMAT_ARGB8888},
      {"blended onto a window's pixels", Color::white(), SDL_BLENDMODE_BLEND, SDL_PIXELFORMAT_RGB888},
      {"onto the browser's pixels, red last", {255, 120, 40, 200}, SDL_BLENDMODE_BLEND, SDL_PIXELFORMAT_BGR888},
      {"added onto red-last pixels with alpha", Color::white(), SDL_BLENDMODE_ADD, SDL_PIXELFORMAT_ABGR8888},
      {"faded", {255, 255, 255, 100}, SDL_BLENDMODE_BLEND, SDL_PIXELFORMAT_ARGB8888},
      {"tinted and faded", {255, 120, 40, 200}, SDL_BLENDMODE_BLEND, SDL_PIXELFORMAT_ARGB8888},
      {"added", Color::white(), SDL_BLENDMODE_ADD, SDL_PIXELFORMAT_ARGB8888},
      {"added, faded", {255, 255, 255, 128}, SDL_BLENDMODE_ADD, SDL_PIXELFORMAT_ARGB8888},
  };
  // SDL's own blend is up to two levels off the exact result, and premultiplying rounds once.
  constexpr int kLevels = 3;
  // 37 wide: runs of four and the pixels left over; copied from (3, 2) of the picture.
  constexpr int kW = 40, kH = 12;
  const Surface straight = art(kW, kH);
  const Surface picture = tutu::testing::premultipliedCopy(*straight);
  const SDL_Rect to{2, 1, 37, 9};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Surface sdls = frame(c.format, kW + 4, kH + 2);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdls.get());
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, straight.get());
    SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(c.blend));
    SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(texture, c.tint.a);
    const SDL_Rect from{3, 2, to.w, to.h};
    SDL_RenderCopy(renderer, texture, &from, &to);
    SDL_RenderPresent(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    for (Loops loops : {Loops::Best, Loops::Ours}) {
      SCOPED_TRACE(loops == Loops::Best ? "best" : "ours");
      Surface ours = frame(c.format, kW + 4, kH + 2);
      ASSERT_TRUE(stage::composite(*ours, to, *picture, 3, 2, c.tint, c.blend, loops));
      std::string where;
      EXPECT_LE(furthestApart(*ours, *sdls, where), kLevels) << "at " << where;
    }
  }
}

TEST(Compositing, AnOpaquePictureWithNoBlendIsCopiedAsItIs) {
  Surface picture = tutu::testing::filled(9, 3, 0);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 9; ++x) at(*picture, x, y) = 0xFF000000u | static_cast<std::uint32_t>(x * 20 + y);
  for (Loops loops : {Loops::Best, Loops::Ours}) {
    Surface target = frame(SDL_PIXELFORMAT_ARGB8888, 12, 5);
    ASSERT_TRUE(stage::composite(*target, {1, 1, 9, 3}, *picture, 0, 0, Color::white(), SDL_BLENDMODE_NONE, loops));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 9; ++x) EXPECT_EQ(at(*target, x + 1, y + 1), at(*picture, x, y)) << x << "," << y;
    EXPECT_EQ(at(*target, 0, 0), 0xFF000000u) << "outside the rectangle";
  }
}

TEST(Compositing, OtherPixelFormatsAreRefused) {
  Surface picture = tutu::testing::filled(4, 4, 0);
  Surface rgba = tutu::testing::filled(4, 4, 0, SDL_PIXELFORMAT_RGBA32);
  Surface wide(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565));
  const SDL_Rect all{0, 0, 4, 4};
  for (Loops loops : {Loops::Best, Loops::Ours}) {
    EXPECT_FALSE(stage::composite(*wide, all, *picture, 0, 0, Color::white(), SDL_BLENDMODE_BLEND, loops));
    EXPECT_FALSE(stage::composite(*picture, all, *rgba, 0, 0, Color::white(), SDL_BLENDMODE_BLEND, loops));
    EXPECT_FALSE(stage::blendFill(*wide, all, {0, 0, 0, 128}, SDL_BLENDMODE_BLEND, loops));
  }
}

}  // namespace
