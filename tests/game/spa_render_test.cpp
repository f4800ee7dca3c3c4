// The spa as drawn: the changes a child must see on the dancer's face show on screen.
// With TUTU_SPA_SHOTS set to a folder, each moment is also saved there as a PNG.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/spa_screen.h"

namespace tutu::testing {
namespace {

class SpaOnScreen : public ::testing::Test, public SpaScreen {
 protected:
  // A patch of bare skin low on the left cheek, clear of eyes, mouth, blush and pimples.
  stage::Vec2 cheek() const {
    return visit.node(kFaceBone.substr(0, kFaceBone.size() - 1))->convertToWorldSpace({-36, -44});
  }
  stage::Vec2 pimple(int i) const {
    stage::Node* n = visit.node(kFaceBone + "pimple" + std::to_string(i));
    return n->convertToWorldSpace({n->contentSize().width / 2, n->contentSize().height / 2});
  }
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
