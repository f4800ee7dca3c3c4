// The GPU renderer draws what the software renderer draws: every scene at full HD (where
// pictures are drawn scaled, so filtering shows) through SDL's OpenGL renderer and through the
// kept-frame renderer, the same calls in the same frames, compared within a tolerance (edges
// fall on whole pixels in software, on fractions of one in GL). Needs a display server with
// OpenGL (scripts/test.sh starts Xvfb, whose Mesa draws GL in software); skipped without one.
// With TUTU_GPU_SHOTS set to a folder, both frames of each scene are saved there.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/scene_base/routes.h"
#include "stage/director/director.h"
#include "stage/render/sdl_renderer.h"
#include "stage/resource/texture_cache.h"
#include "tests/support/game_activity.h"

namespace {

constexpr int kWidth = 1620, kHeight = 1080;

// Hands every call to both renderers; the frame's size is the software one's.
class BothRenderers : public stage::Renderer {
 public:
  BothRenderers(stage::Renderer& software, stage::Renderer& gpu) : software_(software), gpu_(gpu) {}
  int pixelWidth() const override { return software_.pixelWidth(); }
  int pixelHeight() const override { return software_.pixelHeight(); }
  void beginFrame(stage::Color clear) override {
    software_.beginFrame(clear);
    gpu_.beginFrame(clear);
  }
  void drawTriangles(const stage::Texture* t, const stage::Vertex* v, int vn, const int* i, int in,
                     stage::Blend b) override {
    software_.drawTriangles(t, v, vn, i, in, b);
    gpu_.drawTriangles(t, v, vn, i, in, b);
  }
  void drawVeil(std::uint8_t alpha) override {
    software_.drawVeil(alpha);
    gpu_.drawVeil(alpha);
  }
  void warm(const stage::Texture& t, bool atOwnSize) override {
    software_.warm(t, atOwnSize);
    gpu_.warm(t, atOwnSize);
  }
  void prepare(const stage::Texture* t, const stage::Vertex* v, int vn, const int* i, int in) override {
    software_.prepare(t, v, vn, i, in);
    gpu_.prepare(t, v, vn, i, in);
  }
  bool readPixels(stage::Image& out) override { return software_.readPixels(out); }
  void endFrame() override {
    software_.endFrame();
    gpu_.endFrame();
  }

 private:
  stage::Renderer& software_;
  stage::Renderer& gpu_;
};

// How far two frames are apart: the mean difference of a channel, and the share of pixels
// with a channel off by more than a fifth of its range.
struct Apart {
  double meanLevels = 0;
  double farShare = 1;
};

Apart apart(const stage::Image& a, const stage::Image& b) {
  if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) return {};
  long long sum = 0, far = 0;
  for (std::size_t at = 0; at < a.rgba.size(); at += 4) {
    int most = 0;
    for (int c = 0; c < 3; ++c) {
      const int d = std::abs(a.rgba[at + c] - b.rgba[at + c]);
      sum += d;
      most = std::max(most, d);
    }
    far += most > 51;
  }
  const double pixels = static_cast<double>(a.rgba.size() / 4);
  return {static_cast<double>(sum) / (3 * pixels), static_cast<double>(far) / pixels};
}

void save(const stage::Image& image, const std::string& name) {
  const char* folder = std::getenv("TUTU_GPU_SHOTS");
  if (!folder) return;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                      image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  IMG_SavePNG(s, (std::string(folder) + "/" + name + ".png").c_str());
  SDL_FreeSurface(s);
}

class GpuMatchesSoftware : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display server";
    // The suite runs with SDL's dummy video driver; this test needs the real one.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    window_ = SDL_CreateWindow("tutu gpu test", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    if (!window_) GTEST_SKIP() << "no OpenGL window: " << SDL_GetError();
    gpu_ = stage::SdlRenderer::createForWindow(window_, stage::WindowRenderer::Gpu);
    SDL_RendererInfo info{};
    if (!gpu_ || SDL_GetRendererInfo(gpu_->sdl(), &info) != 0 || std::string(info.name) != "opengl")
      GTEST_SKIP() << "no OpenGL renderer";
    ASSERT_FALSE(gpu_->keepsFrames());
  }
  void TearDown() override {
    gpu_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  SDL_Window* window_ = nullptr;
  std::unique_ptr<stage::SdlRenderer> gpu_;
};

TEST_F(GpuMatchesSoftware, EverySceneLooksTheSameAtFullHd) {
  ASSERT_EQ(gpu_->pixelWidth(), kWidth);
  ASSERT_EQ(gpu_->pixelHeight(), kHeight);
  for (const tutu::SceneId id : tutu::sceneIds()) {
    tutu::testing::GameHarness game({.launch = false, .frameWidth = kWidth, .frameHeight = kHeight, .render = true});
    const stage::View& view = stage::director().view();
    stage::textures().pickDensity(std::max(view.scaleX(), view.scaleY()));
    tutu::testing::prepareLaunch();
    BothRenderers both(*game.renderer(), *gpu_);
    stage::director().setRenderer(&both);
    stage::director().runWithScene(tutu::newScene(id));
    game.step(45);  // into the scene, its pictures decoded and their copies made
    stage::Image software, gpu;
    stage::director().onNextFrameDrawn([&](stage::Renderer&) {
      ASSERT_TRUE(game.renderer()->readPixels(software));
      ASSERT_TRUE(gpu_->readPixels(gpu));
    });
    game.step();
    stage::director().setRenderer(game.renderer());
    const std::string name = game.sceneName();
    save(software, name + "-software");
    save(gpu, name + "-opengl");
    // Sampled nearest, as SDL does unless told, the GPU frames are 1.5 to 4 times as far off
    // (stair-stepped outlines); filtered, they are off at the pictures' edges only.
    const Apart a = apart(software, gpu);
    EXPECT_LT(a.meanLevels, 0.7) << name;
    EXPECT_LT(a.farShare, 0.002) << name << ": " << a.farShare * 100 << "% of the pixels far off";
  }
}

}  // namespace
