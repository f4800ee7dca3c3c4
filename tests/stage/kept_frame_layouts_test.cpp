// The kept-frame renderer draws onto whatever pixels its window gives: alpha first (our own
// surface), no alpha (a desktop window), red last (a browser canvas). A bar's filled part, a
// glow added on top and a picture at its own size are there on every one of them; pixels in a
// layout our blending does not write are reported once, never left blank without a word.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/base/diagnostics.h"
#include "stage/render/kept_frame_renderer.h"
#include "stage/render/surface_texture.h"

namespace {

using stage::Color;
using stage::Vertex;

constexpr Color kClear{20, 30, 40, 255};
constexpr Color kWhite{255, 255, 255, 255};

std::shared_ptr<stage::SurfaceTexture> plainPicture(int w, int h, Color c) {
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, c.r, c.g, c.b, c.a));
  return stage::SurfaceTexture::fromSurface(pixels);
}

// A picture's part (u up to `u1`) stretched over the frame rectangle (x0, y0)-(x1, y1).
void drawPart(stage::Renderer& r, const stage::SurfaceTexture& picture, float x0, float y0, float x1, float y1,
              float u1, stage::Blend blend) {
  const Vertex q[4] = {
      {x0, y0, kWhite, 0, 0}, {x1, y0, kWhite, u1, 0}, {x1, y1, kWhite, u1, 1}, {x0, y1, kWhite, 0, 1}};
  const int quad[6] = {0, 1, 2, 0, 2, 3};
  r.drawTriangles(&picture, q, 4, quad, 6, blend);
}

Color colorAt(const stage::Image& frame, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * frame.width + x) * 4;
  return {frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2], frame.rgba[i + 3]};
}

TEST(KeptFrameLayouts, EveryWindowLayoutShowsPartsGlowsAndPictures) {
  const struct {
    const char* name;
    Uint32 format;
    bool drawn;
  } kLayouts[] = {
      {"our own surface", SDL_PIXELFORMAT_ARGB8888, true},
      {"a desktop window", SDL_PIXELFORMAT_RGB888, true},
      {"a canvas, red last", SDL_PIXELFORMAT_BGR888, true},
      {"red last, with alpha", SDL_PIXELFORMAT_ABGR8888, true},
      {"bytes in RGBA order", SDL_PIXELFORMAT_RGBA8888, false},
  };
  const auto bar = plainPicture(20, 8, {240, 60, 120, 255});
  const auto glow = plainPicture(8, 8, {0, 200, 0, 255});
  const auto button = plainPicture(10, 10, {250, 250, 250, 255});
  for (const auto& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    std::vector<std::string> errors;
    stage::setErrorListener([&](const std::string& message) { errors.push_back(message); });
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 90, 40, 32, layout.format);
    ASSERT_TRUE(target);
    stage::KeptFrameRenderer renderer(SDL_CreateSoftwareRenderer(target), target);
    for (int frame = 0; frame < 3; ++frame) {
      renderer.beginFrame(kClear);
      // The bar filled to 40 %, drawn at 1.5 times the picture's size.
      drawPart(renderer, *bar, 2, 2, 2 + 20 * 0.4f * 1.5f, 14, 0.4f, stage::Blend::Alpha);
      drawPart(renderer, *glow, 40, 2, 52.5f, 14.5f, 1, stage::Blend::Additive);
      drawPart(renderer, *button, 70, 20, 80, 30, 1, stage::Blend::Alpha);
      stage::Image shown;
      ASSERT_TRUE(renderer.readPixels(shown));
      renderer.endFrame();
      const Color barFill = colorAt(shown, 7, 8), glowOnClear = colorAt(shown, 46, 8),
                  buttonMiddle = colorAt(shown, 75, 25);
      if (layout.drawn) {
        EXPECT_EQ(barFill, (Color{240, 60, 120, 255})) << "frame " << frame;
        EXPECT_EQ(glowOnClear, (Color{20, 230, 40, 255})) << "frame " << frame;
        EXPECT_EQ(buttonMiddle, (Color{250, 250, 250, 255})) << "frame " << frame;
        EXPECT_EQ(colorAt(shown, 20, 8), kClear) << "the bar's empty part";
      }
    }
    stage::setErrorListener({});
    if (layout.drawn) {
      EXPECT_TRUE(errors.empty()) << errors.front();
    } else {
      ASSERT_EQ(errors.size(), 1u) << "reported once, not every frame";
      EXPECT_NE(errors[0].find("RGBA8888"), std::string::npos) << errors[0];
    }
  }
}

}  // namespace
