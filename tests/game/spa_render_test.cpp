// The spa as drawn: the changes a child must see on the dancer's face show on screen.
// With TUTU_SPA_SHOTS set to a folder, each moment is also saved there as a PNG.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "stage/render/renderer.h"
#include "tests/game/spa_play.h"

namespace tutu::testing {
namespace {

struct Pixel {
  int r, g, b;
};

class SpaOnScreen : public ::testing::Test {
 protected:
  SpaVisit visit{{.launch = false, .render = true}};
  // Only the frames looked at are drawn, so playing the treatment stays quick.
  stage::Renderer* renderer_ = stage::director().renderer();
  void SetUp() override { stage::director().setRenderer(nullptr); }

  // Draws a frame and keeps it; saves it under `name` when shots are asked for.
  void look(const std::string& name) {
    stage::director().setRenderer(renderer_);
    stage::director().onNextFrameDrawn([this](stage::Renderer& r) { r.readPixels(frame_); });
    visit.game.step();
    stage::director().setRenderer(nullptr);
    if (const char* folder = std::getenv("TUTU_SPA_SHOTS")) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(frame_.rgba.data(), frame_.width, frame_.height, 32,
                                                          frame_.width * 4, SDL_PIXELFORMAT_RGBA32);
      IMG_SavePNG(s, (std::string(folder) + "/spa-" + name + ".png").c_str());
      SDL_FreeSurface(s);
    }
  }
  // The mean colour of a square around a design point of the last frame (the frame is
  // 960 x 640 pixels, y down).
  Pixel around(stage::Vec2 p, int half = 6) const {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = -half; y <= half; ++y)
      for (int x = -half; x <= half; ++x) {
        const int px = static_cast<int>(p.x) + x, py = frame_.height - 1 - (static_cast<int>(p.y) + y);
        const std::size_t at = (static_cast<std::size_t>(py) * frame_.width + px) * 4;
        r += frame_.rgba[at], g += frame_.rgba[at + 1], b += frame_.rgba[at + 2], ++n;
      }
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
  }
  // A patch of bare skin low on the left cheek, clear of eyes, mouth, blush and pimples.
  stage::Vec2 cheek() const { return visit.node(kFaceBone.substr(0, kFaceBone.size() - 1))->convertToWorldSpace({-36, -44}); }
  stage::Vec2 pimple(int i) const {
    stage::Node* n = visit.node(kFaceBone + "pimple" + std::to_string(i));
    return n->convertToWorldSpace({n->contentSize().width / 2, n->contentSize().height / 2});
  }

  stage::Image frame_;
};

TEST_F(SpaOnScreen, FoamIsWhiteTheMaskGreenAndThePimplesRedUntilPlucked) {
  visit.game.advance(kIntro);
  look("1-intro");
  const Pixel skin = around(cheek(), 3);
  const Pixel spot = around(pimple(3), 3);
  EXPECT_GT(spot.r - spot.g, skin.r - skin.g + 40) << "a pimple is not a red dot on the skin";

  visit.pressStep(1);
  visit.grab("soap");
  visit.rubFace(231);
  look("2-foam");
  visit.letGo();
  const Pixel foam = around(cheek(), 3);
  EXPECT_GT(foam.b, skin.b + 25) << "the foam does not whiten the face";
  visit.game.advance(kRubFinish);

  visit.shower();
  visit.towel();
  visit.rubToFull(4, "brush");
  look("3-mask");
  const Pixel mask = around(cheek(), 3);
  EXPECT_GT(mask.g - mask.r, 20) << "the mask is not green";

  visit.shower();
  visit.towel(kSecondTowelFinish);
  for (int i = 1; i <= 3; ++i) visit.pluck(i);
  look("4-pimples-gone");
  const Pixel plucked = around(pimple(3), 3);
  EXPECT_GT(plucked.g, spot.g + 20) << "the dark red pimple is still there";

  visit.lotion();
  visit.steamer();
  visit.game.advance(2.5);  // the last shine of stars has faded
  look("5-finished");
  const Pixel after = around(cheek(), 3);
  EXPECT_NEAR(after.r, skin.r, 12);
  EXPECT_NEAR(after.g, skin.g, 12);
  EXPECT_NEAR(after.b, skin.b, 12);
}

}  // namespace
}  // namespace tutu::testing
