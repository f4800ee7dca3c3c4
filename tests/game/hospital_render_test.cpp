// The hospital as drawn: what the child must see change on the dancer does show on screen.
// With TUTU_HOSPITAL_SHOTS set to a folder, each moment is also saved there as a PNG.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "stage/render/renderer.h"
#include "tests/game/hospital_play.h"

namespace tutu::testing {
namespace {

struct Pixel {
  int r, g, b;
};

class HospitalOnScreen : public ::testing::Test {
 protected:
  HospitalVisit visit{kNoBanner, false, {.launch = false, .render = true}};
  // Only the frames looked at are drawn, so playing the treatment stays quick.
  stage::Renderer* renderer_ = stage::director().renderer();
  void SetUp() override { stage::director().setRenderer(nullptr); }

  void look(const std::string& name) {
    stage::director().setRenderer(renderer_);
    stage::director().onNextFrameDrawn([this](stage::Renderer& r) { r.readPixels(frame_); });
    visit.game.step();
    stage::director().setRenderer(nullptr);
    if (const char* folder = std::getenv("TUTU_HOSPITAL_SHOTS")) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(frame_.rgba.data(), frame_.width, frame_.height, 32,
                                                          frame_.width * 4, SDL_PIXELFORMAT_RGBA32);
      IMG_SavePNG(s, (std::string(folder) + "/hospital-" + name + ".png").c_str());
      SDL_FreeSurface(s);
    }
  }
  // The mean colour of a square around a design point of the last frame (y down in pixels).
  Pixel around(stage::Vec2 p, int half) const {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = -half; y <= half; ++y)
      for (int x = -half; x <= half; ++x) {
        const int px = static_cast<int>(p.x) + x, py = frame_.height - 1 - (static_cast<int>(p.y) + y);
        const std::size_t at = (static_cast<std::size_t>(py) * frame_.width + px) * 4;
        r += frame_.rgba[at], g += frame_.rgba[at + 1], b += frame_.rgba[at + 2], ++n;
      }
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
  }
  stage::Vec2 centreOfNode(const std::string& path) const { return visit.game.centreOf(path); }

  stage::Image frame_;
};

TEST_F(HospitalOnScreen, TheRashesGrazesAndBumpVisiblyHealUnderPlasters) {
  visit.game.advance(hospital_time::intro);
  look("1-before");
  const Pixel bump = around(centreOfNode("facePartBone/red"), 4);
  EXPECT_LT(bump.g, 185) << "the bump does not show red on her forehead";

  visit.shower();
  look("2-grazes");
  const Pixel graze = around(centreOfNode("dummy1"), 5);
  EXPECT_LT(graze.g, 185) << "the graze under the rash does not show";

  visit.sticksBox();
  visit.bottle();
  visit.cleanWounds();
  look("3-clean");
  const Pixel cleaned = around(centreOfNode("dummy1"), 5);
  const Pixel cleanedWide = around(centreOfNode("dummy1"), 10);
  EXPECT_GT(cleaned.g, graze.g + 15) << "the graze did not go when cleaned";

  visit.icePack();
  visit.xRay();
  visit.tube();
  visit.cuff();
  for (int press = 0; press < 3; ++press) visit.pressBall();
  visit.game.advance(2.0);  // the cuff has gone and the stars have faded
  look("4-healed");
  const Pixel forehead = around(centreOfNode("facePartBone/red"), 4);
  EXPECT_GT(forehead.g, bump.g + 20) << "the bump is still red";
  const Pixel plaster = around(centreOfNode("dummy1"), 10);
  const Pixel bare = cleanedWide;
  EXPECT_LT(plaster.b, bare.b - 12) << "no peach plaster over the knee";
  EXPECT_GT(plaster.g, graze.g + 25) << "the graze shows through the plaster";
}

}  // namespace
}  // namespace tutu::testing
