// The theater as drawn: two differently decorated stages with the dancer mid-pose and the
// audience clapping. With TUTU_THEATER_SHOTS set to a folder, each moment is saved there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "stage/render/renderer.h"
#include "tests/game/theater_play.h"
#include "tests/support/screen_probe.h"

namespace tutu::testing {
namespace {

class TheaterOnScreen : public ::testing::Test {
 protected:
  TheaterVisit visit{{.launch = false, .render = true}};
  ScreenProbe screen_{"TUTU_THEATER_SHOTS", "theater-"};

  void look(const std::string& name) {
    screen_.look(name, [this] { visit.wait(TheaterVisit::kFrame); });
  }
  Pixel around(stage::Vec2 p, int half = 4) const { return screen_.around(p, half); }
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
    decorated_ = screen_.frame();
    visit.tap("tickBtn");
    visit.wait(kDanceSetUp);
    for (int m : {2, 4, 1, 3}) visit.pose(m);
    visit.startShow();
  }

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
  const stage::Image arabesque = screen_.frame();
  EXPECT_GT(changed(decorated_, arabesque, {400, 180}, {600, 480}), 2000) << "the dancer does not move";
  visit.wait(0.2);
  look("blue-night-clap");
  EXPECT_GT(changed(arabesque, screen_.frame(), audience[0], audience[1]), 500) << "the audience does not clap";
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
  EXPECT_GT(changed(decorated_, screen_.frame(), {400, 180}, {600, 480}), 2000) << "the dancer does not move";
}

}  // namespace
}  // namespace tutu::testing
