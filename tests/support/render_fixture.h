// A headless stage that really draws: a software renderer on the director, a temp asset
// root and writable folder, and helpers to write pictures and read frame pixels.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "stage/base/color.h"
#include "stage/node/node.h"
#include "stage/render/sdl_renderer.h"
#include "tests/support/stage_driver.h"

namespace stage {
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace stage

namespace tutu::testing {

// Same colour give or take rounding in blending and scaling.
inline bool closeTo(stage::Color a, stage::Color b, int tolerance = 3) {
  auto near = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
  return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture();
  ~RenderFixture() override;

  // Writes a PNG under the asset root; `pixel(x, y)` gives each pixel (top-left origin).
  std::string writePicture(const std::string& name, int w, int h,
                           const std::function<stage::Color(int x, int y)>& pixel);
  std::string writePicture(const std::string& name, int w, int h, stage::Color fill);

  // Replaces the renderer with a software one of this frame size.
  void useFrame(int w, int h);
  // Draws one frame and reads its pixel at (x, y), frame pixels from the top left.
  stage::Color pixelAt(int x, int y);
  // Reads the last drawn frame.
  stage::Color lastPixelAt(int x, int y);

  stage::Scene& scene() { return *scene_; }
  const std::string& root() const { return root_; }

  StageDriver driver;
  std::unique_ptr<stage::SdlRenderer> renderer;

 private:
  std::string root_;
  stage::Scene* scene_ = nullptr;
};

}  // namespace tutu::testing
