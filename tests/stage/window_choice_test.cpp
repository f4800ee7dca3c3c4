// Telling an OpenGL drawn by the processor from a video card's by its renderer's name.
#include <gtest/gtest.h>

#include "stage/render/window_choice.h"

namespace stage {
namespace {

TEST(WindowChoice, SoftwareOpenGlIsToldByItsRendererName) {
  const struct {
    const char* name;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Apple Software Renderer", true},
      {"GDI Generic", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      // A real card's Mesa driver names LLVM too: the compiler, not the rasteriser.
      {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"", false},  // a driver that cannot say keeps SDL's own choice
  };
  for (const auto& c : cases) EXPECT_EQ(isSoftwareOpenGl(c.name), c.software) << c.name;
}

}  // namespace
}  // namespace stage
