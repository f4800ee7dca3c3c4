// The hospital as drawn: what the child must see change on the dancer does show on screen.
// With TUTU_HOSPITAL_SHOTS set to a folder, each moment is also saved there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "stage/render/renderer.h"
#include "tests/game/hospital_play.h"
#include "tests/support/screen_probe.h"

namespace tutu::testing {
namespace {

class HospitalOnScreen : public ::testing::Test {
 protected:
  HospitalVisit visit{kNoBanner, false, {.launch = false, .render = true}};
  ScreenProbe screen_{"TUTU_HOSPITAL_SHOTS", "hospital-"};

  void look(const std::string& name) {
    screen_.look(name, [this] { visit.game.step(); });
  }
  Pixel around(stage::Vec2 p, int half) const { return screen_.around(p, half); }
  stage::Vec2 centreOfNode(const std::string& path) const { return visit.game.centreOf(path); }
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
