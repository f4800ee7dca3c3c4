// Turned and slanted pictures drawn by the software renderer's own rasteriser: the same pixels
// however the frame is clipped (kept frames redraw only parts of it), nothing sampled from
// beside the picture's part of a sheet, and SDL's blend modes as SDL means them.
#include "stage/render/mapped_quad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "stage/render/compositing.h"
#include "stage/render/ink_rows.h"
#include "stage/render/turned_copies.h"
#include "tests/support/surfaces.h"

namespace {

using stage::Color;
using stage::Vertex;

using tutu::testing::packed;
using tutu::testing::Surface;

Surface argb(int w, int h, std::uint32_t fill) { return tutu::testing::filled(w, h, fill); }

std::uint32_t& at(SDL_Surface& s, int x, int y) { return tutu::testing::pixelAt(s, x, y); }

// A premultiplied picture whose colour and opacity change from pixel to pixel.
Surface gradient(int w, int h) {
  Surface s = argb(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int a = (x * 37 + y * 11) % 256;
      at(*s, x, y) = packed(a, a * x / w, a * y / h, a / 2);
    }
  return s;
}

// A w x h picture part (u0..u1, v0..v1) turned by `degrees` about (cx, cy), corners 0-1-2-3.
std::vector<Vertex> turned(float cx, float cy, float w, float h, float degrees, Color tint, float u0 = 0, float v0 = 0,
                           float u1 = 1, float v1 = 1) {
  const float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
  const float dx[4] = {-w / 2, w / 2, w / 2, -w / 2}, dy[4] = {-h / 2, -h / 2, h / 2, h / 2};
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  std::vector<Vertex> q(4);
  for (int i = 0; i < 4; ++i) q[i] = {cx + dx[i] * c - dy[i] * s, cy + dx[i] * s + dy[i] * c, tint, us[i], vs[i]};
  return q;
}

bool samePixels(SDL_Surface& a, SDL_Surface& b) {
  for (int y = 0; y < a.h; ++y)
    if (std::memcmp(static_cast<std::uint8_t*>(a.pixels) + y * a.pitch,
                    static_cast<std::uint8_t*>(b.pixels) + y * b.pitch, static_cast<std::size_t>(a.w) * 4) != 0)
      return false;
  return true;
}

TEST(MappedQuad, DrawnInTilesItIsThePixelsItIsDrawnWhole) {
  const Surface picture = gradient(40, 30);
  const struct {
    float degrees, scale;
    Color tint;
    int blend;
  } kCases[] = {
      {30, 1.7f, Color::white(), SDL_BLENDMODE_BLEND},
      {0, 1.7f, {255, 255, 255, 200}, SDL_BLENDMODE_BLEND},  // a zoom, not turned
      {-12, 0.6f, {255, 200, 100, 180}, SDL_BLENDMODE_BLEND},
      {90, 1.0f, Color::white(), SDL_BLENDMODE_ADD},
      {181, 2.3f, {120, 255, 255, 255}, SDL_BLENDMODE_BLEND},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.degrees);
    const std::vector<Vertex> q = turned(50.3f, 47.8f, 40 * c.scale, 30 * c.scale, c.degrees, c.tint);
    Surface whole = argb(100, 100, packed(255, 20, 90, 160));
    Surface tiled = argb(100, 100, packed(255, 20, 90, 160));
    ASSERT_TRUE(stage::drawMappedQuad(*whole, SDL_Rect{0, 0, 100, 100}, 0, 0, *picture, q.data(), c.blend));
    for (int y = 0; y < 100; y += 9)
      for (int x = 0; x < 100; x += 7)
        ASSERT_TRUE(stage::drawMappedQuad(*tiled, SDL_Rect{x, y, 7, 9}, 0, 0, *picture, q.data(), c.blend));
    EXPECT_TRUE(samePixels(*whole, *tiled));
  }
}

// A cut-out: a ring of ink, clear round it and in its middle, with a lone dot in a corner.
Surface cutOut(int w, int h) {
  Surface s = argb(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double dx = (x - w / 2.0) / w, dy = (y - h / 2.0) / h, r = std::sqrt(dx * dx + dy * dy);
      if (r > 0.2 && r < 0.4) at(*s, x, y) = packed(200, 200 * x / w, 150, 200 * y / h);
    }
  at(*s, w - 2, 1) = packed(255, 255, 0, 0);
  return s;
}

// The ink rows only spare reading clear texels: whatever the turn, tint, blend or clip, the
// pixels are those drawn without them, straight onto the frame or kept.
TEST(MappedQuad, TheInkRowsChangeNoPixel) {
  const Surface picture = cutOut(41, 33);
  const stage::InkRows ink(*picture);
  const struct {
    float degrees, scale;
    Color tint;
    int blend;
    float u1;  // the part of the picture drawn: [0, u1) across
  } kCases[] = {
      {30, 1.7f, Color::white(), SDL_BLENDMODE_BLEND, 1},   {-12, 0.6f, {255, 255, 255, 180}, SDL_BLENDMODE_BLEND, 1},
      {90, 1.0f, Color::white(), SDL_BLENDMODE_ADD, 1},     {181, 2.3f, {120, 255, 255, 255}, SDL_BLENDMODE_BLEND, 1},
      {7, 1.2f, Color::white(), SDL_BLENDMODE_BLEND, 0.5f},  // a part of a sheet
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.degrees);
    const std::vector<Vertex> q =
        turned(50.3f, 47.8f, 41 * c.scale * c.u1, 33 * c.scale, c.degrees, c.tint, 0, 0, c.u1);
    for (const SDL_Rect clip : {SDL_Rect{0, 0, 100, 100}, SDL_Rect{31, 40, 23, 17}}) {
      Surface without = argb(100, 100, packed(255, 20, 90, 160)), with = argb(100, 100, packed(255, 20, 90, 160));
      ASSERT_TRUE(stage::drawMappedQuad(*without, clip, 0, 0, *picture, q.data(), c.blend));
      ASSERT_TRUE(stage::drawMappedQuad(*with, clip, 0, 0, *picture, q.data(), c.blend, stage::Loops::Best, &ink));
      EXPECT_TRUE(samePixels(*without, *with));
    }
    const stage::PixelRect area = stage::mappedBounds(q.data()).clippedTo({0, 0, 100, 100});
    const Surface keptWithout(stage::turnedPixels(*picture, q.data(), area));
    const Surface keptWith(stage::turnedPixels(*picture, q.data(), area, &ink));
    ASSERT_TRUE(keptWithout && keptWith);
    EXPECT_TRUE(samePixels(*keptWithout, *keptWith));
  }
}

// A zoom (a picture scaled, not turned) is filtered by pixman where the build has it: the
// same picture as our own rasteriser's, within the rounding of its coarser weights.
TEST(MappedQuad, AZoomLooksAsOurRasteriserDrawsIt) {
  const Surface picture = gradient(40, 30);
  const struct {
    const char* name;
    float scale;
    Color tint;
    int blend;
    bool flipped;
  } kCases[] = {
      {"grown", 1.7f, Color::white(), SDL_BLENDMODE_BLEND, false},
      {"shrunk, faded", 0.6f, {255, 255, 255, 150}, SDL_BLENDMODE_BLEND, false},
      {"added", 1.3f, Color::white(), SDL_BLENDMODE_ADD, false},
      {"mirrored", 1.2f, Color::white(), SDL_BLENDMODE_BLEND, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<Vertex> q = turned(50.3f, 47.8f, 40 * c.scale, 30 * c.scale, 0, c.tint);
    if (c.flipped) std::swap(q[0].u, q[1].u), std::swap(q[2].u, q[3].u);
    Surface best = argb(100, 100, packed(255, 20, 90, 160)), ours = argb(100, 100, packed(255, 20, 90, 160));
    ASSERT_TRUE(stage::drawMappedQuad(*best, SDL_Rect{0, 0, 100, 100}, 0, 0, *picture, q.data(), c.blend));
    ASSERT_TRUE(
        stage::drawMappedQuad(*ours, SDL_Rect{0, 0, 100, 100}, 0, 0, *picture, q.data(), c.blend, stage::Loops::Ours));
    int most = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        for (int shift : {16, 8, 0})
          most = std::max(most, std::abs(static_cast<int>(at(*best, x, y) >> shift & 0xFF) -
                                         static_cast<int>(at(*ours, x, y) >> shift & 0xFF)));
    EXPECT_LE(most, 3);
  }
}

// The browser's frame keeps red last: a turned picture and a zoom look there as they do on a PC.
TEST(MappedQuad, OnRedLastPixelsItLooksTheSame) {
  const Surface picture = gradient(40, 30);
  for (float degrees : {0.0f, 30.0f}) {
    SCOPED_TRACE(degrees);
    const std::vector<Vertex> q = turned(50.3f, 47.8f, 60, 45, degrees, {255, 200, 120, 230});
    Surface pc = tutu::testing::filled(100, 100, 0, SDL_PIXELFORMAT_RGB888);
    Surface browser = tutu::testing::filled(100, 100, 0, SDL_PIXELFORMAT_BGR888);
    SDL_FillRect(pc.get(), nullptr, SDL_MapRGB(pc->format, 20, 90, 160));
    SDL_FillRect(browser.get(), nullptr, SDL_MapRGB(browser->format, 20, 90, 160));
    for (SDL_Surface* frame : {pc.get(), browser.get()})
      ASSERT_TRUE(
          stage::drawMappedQuad(*frame, SDL_Rect{0, 0, 100, 100}, 0, 0, *picture, q.data(), SDL_BLENDMODE_BLEND));
    int most = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        Uint8 a[3], b[3];
        SDL_GetRGB(at(*pc, x, y), pc->format, &a[0], &a[1], &a[2]);
        SDL_GetRGB(at(*browser, x, y), browser->format, &b[0], &b[1], &b[2]);
        for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(a[c] - b[c]));
      }
    EXPECT_LE(most, 1);
  }
}

TEST(MappedQuad, APartOfASheetNeverShowsItsNeighbours) {
  // Left half opaque blue, right half opaque red; only the left half is drawn, turned.
  Surface sheet = argb(20, 10, 0);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) at(*sheet, x, y) = x < 10 ? packed(255, 0, 0, 255) : packed(255, 255, 0, 0);
  for (float degrees : {0.0f, 33.0f, 45.0f, 90.0f}) {
    Surface frame = argb(80, 80, packed(255, 0, 0, 0));
    const std::vector<Vertex> q = turned(40, 40, 50, 50, degrees, Color::white(), 0, 0, 0.5f, 1);
    ASSERT_TRUE(stage::drawMappedQuad(*frame, SDL_Rect{0, 0, 80, 80}, 0, 0, *sheet, q.data(), SDL_BLENDMODE_BLEND));
    int blue = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x) {
        EXPECT_EQ(at(*frame, x, y) >> 16 & 0xFF, 0u) << degrees << " degrees, at " << x << "," << y;
        blue += (at(*frame, x, y) & 0xFF) == 255;
      }
    EXPECT_GT(blue, 2000) << degrees;  // about 50 x 50 of it
  }
}

TEST(MappedQuad, PixelsWhoseCentresAreInsideAreDrawnAtTheFramesOrigin) {
  const Surface white = argb(8, 8, packed(255, 255, 255, 255));
  Surface frame = argb(40, 40, packed(255, 0, 0, 0));
  // Frame pixels [10, 20) each way, the frame starting at target pixel (5, 3).
  const std::vector<Vertex> q = turned(15, 15, 10, 10, 0, Color::white());
  ASSERT_TRUE(stage::drawMappedQuad(*frame, SDL_Rect{0, 0, 40, 40}, 5, 3, *white, q.data(), SDL_BLENDMODE_NONE));
  int drawn = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool inside = x >= 15 && x < 25 && y >= 13 && y < 23;
      drawn += at(*frame, x, y) == packed(255, 255, 255, 255);
      EXPECT_EQ(at(*frame, x, y) == packed(255, 255, 255, 255), inside) << x << "," << y;
    }
  EXPECT_EQ(drawn, 100);
}

TEST(MappedQuad, BlendsAsSdlDoes) {
  const struct {
    const char* name;
    std::uint32_t picture;  // premultiplied
    Color tint;
    int blend;
    std::uint32_t under, expected;
  } kCases[] = {
      {"half red over blue", packed(128, 128, 0, 0), Color::white(), SDL_BLENDMODE_BLEND, packed(255, 0, 0, 255),
       packed(255, 128, 0, 127)},
      {"added", packed(255, 100, 50, 0), Color::white(), SDL_BLENDMODE_ADD, packed(255, 100, 100, 100),
       packed(255, 200, 150, 100)},
      {"added past white stays white", packed(255, 200, 200, 200), Color::white(), SDL_BLENDMODE_ADD,
       packed(255, 100, 100, 100), packed(255, 255, 255, 255)},
      {"opaque copied", packed(255, 10, 20, 30), Color::white(), SDL_BLENDMODE_NONE, packed(255, 200, 200, 200),
       packed(255, 10, 20, 30)},
      {"tinted red",
       packed(255, 255, 255, 255),
       {255, 0, 0, 255},
       SDL_BLENDMODE_BLEND,
       packed(255, 0, 0, 0),
       packed(255, 255, 0, 0)},
      {"at half opacity",
       packed(255, 255, 255, 255),
       {255, 255, 255, 128},
       SDL_BLENDMODE_BLEND,
       packed(255, 0, 0, 0),
       packed(255, 128, 128, 128)},
      {"clear leaves it be", 0, Color::white(), SDL_BLENDMODE_BLEND, packed(255, 1, 2, 3), packed(255, 1, 2, 3)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Surface picture = argb(6, 6, c.picture);
    Surface frame = argb(20, 20, c.under);
    const std::vector<Vertex> q = turned(10, 10, 12, 12, 20, c.tint);
    ASSERT_TRUE(stage::drawMappedQuad(*frame, SDL_Rect{0, 0, 20, 20}, 0, 0, *picture, q.data(), c.blend));
    const std::uint32_t got = at(*frame, 10, 10);
    for (int shift : {24, 16, 8, 0})
      EXPECT_NEAR(static_cast<int>(got >> shift & 0xFF), static_cast<int>(c.expected >> shift & 0xFF), 1)
          << "channel at bit " << shift;
  }
}

// The fade's veil and other see-through rectangles: our fill gives what SDL's blended fill
// gives, within rounding, and touches nothing outside its rectangle.
TEST(BlendFill, MatchesSdlsBlendedFill) {
  const struct {
    const char* name;
    Color color;
    int blend;
  } kCases[] = {
      {"veil half dark", {0, 0, 0, 128}, SDL_BLENDMODE_BLEND},
      {"veil nearly black", {0, 0, 0, 250}, SDL_BLENDMODE_BLEND},
      {"pink panel", {255, 120, 200, 90}, SDL_BLENDMODE_BLEND},
      {"glow added", {90, 60, 30, 200}, SDL_BLENDMODE_ADD},
  };
  for (const auto& c : kCases)
    for (stage::Loops loops : {stage::Loops::Best, stage::Loops::Ours}) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(loops == stage::Loops::Best ? "best" : "ours");
      Surface ours = argb(16, 16, 0), sdls = argb(16, 16, 0);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) at(*ours, x, y) = at(*sdls, x, y) = packed(255, x * 16, y * 16, 255 - x * 8);
      const SDL_Rect rect{3, 2, 9, 11};
      ASSERT_TRUE(stage::blendFill(*ours, rect, c.color, c.blend, loops));
      SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdls.get());
      ASSERT_NE(renderer, nullptr);
      SDL_SetRenderDrawBlendMode(renderer, static_cast<SDL_BlendMode>(c.blend));
      SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
      SDL_RenderFillRect(renderer, &rect);
      SDL_RenderPresent(renderer);
      SDL_DestroyRenderer(renderer);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          for (int shift : {16, 8, 0})
            ASSERT_NEAR(static_cast<int>(at(*ours, x, y) >> shift & 0xFF),
                        static_cast<int>(at(*sdls, x, y) >> shift & 0xFF), 2)
                << x << "," << y << " channel at bit " << shift;
    }
}

// A turned picture that stays where it is keeps its sampled pixels from frame to frame, also
// through frames that leave it as it is on screen; one that moves is drawn straight until it
// stays, and its old copy goes. Kept or not, it puts down the same pixels.
TEST(TurnedCopies, AQuadThatStaysIsSampledOnceAndOneThatMovesAgain) {
  Surface picture = argb(16, 16, packed(255, 200, 0, 0));
  const std::vector<Vertex> still = turned(30, 30, 20, 20, 30, Color::white());
  const std::vector<Vertex> moved = turned(31, 30, 20, 20, 30, Color::white());
  const stage::PixelRect frame{0, 0, 60, 60};
  const stage::PixelRect area = stage::mappedBounds(still.data()).clippedTo(frame);
  const stage::PixelRect movedArea = stage::mappedBounds(moved.data()).clippedTo(frame);
  auto centre = [](const SDL_Surface* turned) {
    return at(*const_cast<SDL_Surface*>(turned), turned->w / 2, turned->h / 2);
  };
  stage::TurnedCopies copies;
  copies.shown(7, still.data(), area);
  EXPECT_EQ(copies.find(7, *picture, still.data(), area), nullptr) << "kept in its first frame";
  copies.endFrame();
  copies.shown(7, still.data(), area);
  const SDL_Surface* kept = copies.find(7, *picture, still.data(), area);
  ASSERT_NE(kept, nullptr);
  Surface direct = argb(60, 60, packed(255, 0, 0, 0)), fromKept = argb(60, 60, packed(255, 0, 0, 0));
  ASSERT_TRUE(
      stage::drawMappedQuad(*direct, SDL_Rect{0, 0, 60, 60}, 0, 0, *picture, still.data(), SDL_BLENDMODE_BLEND));
  stage::putTurned(*fromKept, SDL_Rect{0, 0, 60, 60}, 0, 0, *kept, area, SDL_BLENDMODE_BLEND);
  EXPECT_TRUE(samePixels(*direct, *fromKept));
  copies.endFrame();
  SDL_FillRect(picture.get(), nullptr, packed(255, 0, 0, 200));  // what sampling anew would show
  copies.shown(7, still.data(), area);                           // on screen, not drawn again
  copies.endFrame();
  copies.shown(7, still.data(), area);
  EXPECT_EQ(centre(copies.find(7, *picture, still.data(), area)), packed(255, 200, 0, 0)) << "sampled again";
  copies.endFrame();
  copies.shown(7, moved.data(), movedArea);
  EXPECT_EQ(copies.find(7, *picture, moved.data(), movedArea), nullptr);
  copies.endFrame();
  EXPECT_EQ(copies.keptBytes(), 0) << "the old place's copy stays";
}

// Kept copies take no more than their budget: past it the least recently drawn one goes, and a
// quad that finds no room (all kept ones drawn in this frame) is drawn straight.
TEST(TurnedCopies, PastTheirBudgetTheLeastRecentlyDrawnGo) {
  const Surface picture = argb(16, 16, packed(255, 200, 0, 0));
  const stage::PixelRect frame{0, 0, 100, 60};
  const std::vector<Vertex> a = turned(30, 30, 20, 20, 30, Color::white()),
                            b = turned(70, 30, 20, 20, 30, Color::white());
  const stage::PixelRect areaA = stage::mappedBounds(a.data()).clippedTo(frame);
  const stage::PixelRect areaB = stage::mappedBounds(b.data()).clippedTo(frame);
  ASSERT_EQ(areaA.area(), areaB.area());
  const long long one = 4 * areaA.area();
  stage::TurnedCopies copies(one + one / 2);  // room for one copy
  // Each frame shows both; `drawn` says which are drawn again (the rest keep their pixels).
  auto play = [&](bool drawA, bool drawB) {
    copies.shown(1, a.data(), areaA);
    copies.shown(2, b.data(), areaB);
    const SDL_Surface* keptA = drawA ? copies.find(1, *picture, a.data(), areaA) : nullptr;
    const SDL_Surface* keptB = drawB ? copies.find(2, *picture, b.data(), areaB) : nullptr;
    EXPECT_LE(copies.keptBytes(), one + one / 2);
    copies.endFrame();
    return std::pair{keptA != nullptr, keptB != nullptr};
  };
  EXPECT_EQ(play(true, true), std::pair(false, false)) << "nothing kept in its first frame";
  EXPECT_EQ(play(true, true), std::pair(true, false)) << "no room for the second: the first was drawn in this frame";
  EXPECT_EQ(play(true, true), std::pair(true, false)) << "and so on, frame after frame";
  EXPECT_EQ(play(false, true), std::pair(false, true)) << "the first, not drawn, makes room for the second";
  EXPECT_EQ(copies.keptBytes(), one);
  EXPECT_EQ(play(true, false), std::pair(true, false)) << "then the second, drawn longer ago, goes";
  EXPECT_EQ(copies.keptBytes(), one);
}

TEST(MappedQuad, OnlyOneTintedParallelogramIsMappable) {
  const std::vector<Vertex> square = turned(10, 10, 8, 4, 25, Color::white());
  EXPECT_TRUE(stage::isMappable(square.data()));
  std::vector<Vertex> trapezoid = square;
  trapezoid[2].x += 3;
  EXPECT_FALSE(stage::isMappable(trapezoid.data()));
  std::vector<Vertex> bent = square;
  bent[2].u = 0.5f;  // the picture not under one affine map
  EXPECT_FALSE(stage::isMappable(bent.data()));
  std::vector<Vertex> shaded = square;
  shaded[1].color = Color::black();
  EXPECT_FALSE(stage::isMappable(shaded.data()));
}

TEST(MappedQuad, OtherPixelFormatsAreRefused) {
  Surface rgba(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
  Surface frame = argb(10, 10, 0);
  const std::vector<Vertex> q = turned(5, 5, 4, 4, 10, Color::white());
  EXPECT_FALSE(stage::drawMappedQuad(*frame, SDL_Rect{0, 0, 10, 10}, 0, 0, *rgba, q.data(), SDL_BLENDMODE_BLEND));
  Surface narrow(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565));
  EXPECT_FALSE(stage::drawMappedQuad(*narrow, SDL_Rect{0, 0, 4, 4}, 0, 0, *frame, q.data(), SDL_BLENDMODE_BLEND));
}

}  // namespace
