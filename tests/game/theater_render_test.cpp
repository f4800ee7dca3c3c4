// The theater as drawn: two differently decorated stages with the dancer mid-pose and the
// audience clapping. With TUTU_THEATER_SHOTS set to a folder, each moment is saved there.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "stage/render/renderer.h"
#include "tests/game/theater_play.h"

namespace tutu::testing {
namespace {

struct Pixel {
  int r, g, b;
};

class TheaterOnScreen : public ::testing::Test {
 protected:
  TheaterVisit visit{{.launch = false, .render = true}};
  // Only the frames looked at are drawn, so playing stays quick.
  stage::Renderer* renderer_ = stage::director().renderer();
  void SetUp() override { stage::director().setRenderer(nullptr); }

  void look(const std::string& name) {
    stage::director().setRenderer(renderer_);
    stage::director().onNextFrameDrawn([this](stage::Renderer& r) { r.readPixels(frame_); });
    visit.wait(TheaterVisit::kFrame);
    stage::director().setRenderer(nullptr);
    if (const char* folder = std::getenv("TUTU_THEATER_SHOTS")) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(frame_.rgba.data(), frame_.width, frame_.height, 32,
                                                          frame_.width * 4, SDL_PIXELFORMAT_RGBA32);
      IMG_SavePNG(s, (std::string(folder) + "/theater-" + name + ".png").c_str());
      SDL_FreeSurface(s);
    }
  }
  // The mean colour of a square around a design point of the last frame (960 x 640, y down).
  Pixel around(stage::Vec2 p, int half = 4) const {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = -half; y <= half; ++y)
      for (int x = -half; x <= half; ++x) {
        const int px = static_cast<int>(p.x) + x, py = frame_.height - 1 - (static_cast<int>(p.y) + y);
        const std::size_t at = (static_cast<std::size_t>(py) * frame_.width + px) * 4;
        r += frame_.rgba[at], g += frame_.rgba[at + 1], b += frame_.rgba[at + 2], ++n;
      }
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
  }
  // How many pixels of the box differ between two frames.
  static int changed(const stage::Image& a, const stage::Image& b, stage::Vec2 from, stage::Vec2 to) {
    int n = 0;
    for (int y = static_cast<int>(from.y); y < static_cast<int>(to.y); ++y)
      for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x) {
        const std::size_t at = (static_cast<std::size_t>(a.height - 1 - y) * a.width + x) * 4;
        n += std::abs(a.rgba[at] - b.rgba[at]) + std::abs(a.rgba[at + 1] - b.rgba[at + 1]) > 40;
      }
    return n;
  }

  // Decorates with the curtain, backdrop, floor and light designs given, sets up the dance
  // with all four poses and lets her dance into the pose of place `place`.
  void stageAndDance(int curtain, int back, int floor, int light, const std::string& name) {
    visit.wait(kTheaterIntro);
    visit.decorate("btn0", "curtain" + std::to_string(curtain));
    visit.decorate("btn1", "back" + std::to_string(back));
    visit.decorate("btn3", "light" + std::to_string(light));
    visit.decorate("btn2", "stage" + std::to_string(floor));
    visit.wait(1);
    look(name + "-decorated");
    decorated_ = frame_;
    visit.tap("tickBtn");
    visit.wait(kDanceSetUp);
    for (int m : {2, 4, 1, 3}) visit.pose(m);
    visit.startShow();
  }

  stage::Image frame_;
  stage::Image decorated_;
};

TEST_F(TheaterOnScreen, ABlueNightStageShowsItsColoursWhileSheDancesAndTheAudienceClaps) {
  const stage::Vec2 curtain{100, 270}, floor{250, 212}, wall{330, 330};
  const stage::Vec2 audience[2] = {{220, 0}, {960, 190}};

  stageAndDance(4, 1, 3, 5, "blue-night");
  const Pixel blueCurtain = around(curtain), blueFloor = around(floor), night = around(wall);
  EXPECT_GT(blueCurtain.b, blueCurtain.r + 60) << "the blue curtains are not blue";
  EXPECT_GT(blueFloor.b, blueFloor.r + 40) << "the blue floor is not blue";
  EXPECT_LT(night.r + night.g + night.b, 3 * 130) << "the night sky is not dark";
  visit.at(1.4);  // in the arabesque, the first pose
  ASSERT_EQ(visit.seen(), Seen::Arabesque);
  look("blue-night-arabesque");
  const stage::Image arabesque = frame_;
  EXPECT_GT(changed(decorated_, arabesque, {400, 180}, {600, 480}), 2000) << "the dancer does not move";
  visit.wait(0.2);
  look("blue-night-clap");
  EXPECT_GT(changed(arabesque, frame_, audience[0], audience[1]), 500) << "the audience does not clap";
}

TEST_F(TheaterOnScreen, APinkCastleStageShowsItsColoursWhileSheTwirls) {
  const stage::Vec2 curtain{100, 270}, floor{250, 212}, wall{330, 330};
  stageAndDance(2, 2, 4, 2, "pink-castle");
  const Pixel pinkCurtain = around(curtain), mintFloor = around(floor), castleSky = around(wall);
  EXPECT_GT(pinkCurtain.r, pinkCurtain.g + 60) << "the pink curtains are not pink";
  EXPECT_GT(mintFloor.g, mintFloor.r + 20) << "the mint floor is not mint";
  EXPECT_GT(castleSky.r + castleSky.g + castleSky.b, 3 * 190) << "the castle sky is not light";
  visit.at(13.5);  // in the twirl, the fourth pose
  look("pink-castle-twirl");
  EXPECT_GT(changed(decorated_, frame_, {400, 180}, {600, 480}), 2000) << "the dancer does not move";
}

}  // namespace
}  // namespace tutu::testing
