// The kept-frame renderer draws pictures as rectangles (copied) or parallelograms (our own
// rasteriser). Any other shape would go to SDL's triangles, which stray past a picture's
// edges: it is reported and left out, and the rest of the frame is drawn.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/base/diagnostics.h"
#include "stage/render/sdl_renderer.h"
#include "stage/render/surface_texture.h"

namespace {

// Draws each shape into a new 80x80 software renderer for two frames and compares the pixels read
// back: the clear colour where the picture would have been, green where the plain fill lies.
// Errors arrive through a listener that captures a vector living for one pass of the shape loop,
// so it is set before anything is drawn and removed before that vector goes away.
struct Shape {
  const char* name;
  std::vector<stage::Vertex> corners;
  std::vector<int> indices;
};

constexpr stage::Color kWhite{255, 255, 255, 255};

TEST(KeptFrameShapes, APictureInAnotherShapeIsReportedAndLeftOut) {
  const Shape shapes[] = {
      {"a triangle", {{10, 10, kWhite, 0, 0}, {50, 10, kWhite, 1, 0}, {30, 50, kWhite, 0.5f, 1}}, {0, 1, 2}},
      {"a trapezoid",
       {{10, 10, kWhite, 0, 0}, {50, 10, kWhite, 1, 0}, {60, 50, kWhite, 1, 1}, {0, 50, kWhite, 0, 1}},
       {0, 1, 2, 0, 2, 3}},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    std::vector<std::string> errors;
    stage::setErrorListener([&](const std::string& message) { errors.push_back(message); });
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 250, 40, 40, 255));
    auto picture = stage::SurfaceTexture::fromSurface(pixels);
    auto renderer = stage::SdlRenderer::createSoftware(80, 80);
    ASSERT_TRUE(picture && renderer);
    // The same renderer draws both frames, so a single error after the loop means the second
    // refusal was silent. The next shape gets a new renderer and is reported afresh.
    for (int drawn = 0; drawn < 2; ++drawn) {
      renderer->beginFrame({20, 30, 40, 255});
      renderer->drawTriangles(picture.get(), shape.corners.data(), static_cast<int>(shape.corners.size()),
                              shape.indices.data(), static_cast<int>(shape.indices.size()), stage::Blend::Alpha);
      // A plain fill beside it is still drawn.
      const stage::Color green{40, 200, 60, 255};
      // Both shapes end at y 50 and this fill starts at y 60, so neither could cover it.
      const stage::Vertex fill[4] = {
          {60, 60, green, 0, 0}, {80, 60, green, 0, 0}, {80, 80, green, 0, 0}, {60, 80, green, 0, 0}};
      const int quad[6] = {0, 1, 2, 0, 2, 3};
      renderer->drawTriangles(nullptr, fill, 4, quad, 6, stage::Blend::Alpha);
      stage::Image frame;
      ASSERT_TRUE(renderer->readPixels(frame));
      renderer->endFrame();
      auto at = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * frame.width + x) * 4;
        return stage::Color{frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2], frame.rgba[i + 3]};
      };
      // This point is inside both shapes: at y 25 the triangle spans x 17.5 to 42.5 and the
      // trapezoid 6.25 to 53.75.
      EXPECT_EQ(at(30, 25), (stage::Color{20, 30, 40, 255})) << "drawn anyway";
      EXPECT_EQ(at(70, 70), green);
    }
    stage::setErrorListener({});
    ASSERT_EQ(errors.size(), 1u) << "reported once, not every frame";
    EXPECT_NE(errors[0].find("shape"), std::string::npos) << errors[0];
  }
}

}  // namespace
