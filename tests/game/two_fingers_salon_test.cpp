// Two hands in the hair salon: a second finger on a washing tool that flies away done.
#include <gtest/gtest.h>

#include "tests/game/hair_salon_play.h"

namespace tutu::testing {
namespace {

constexpr int kSecond = 1;

class SalonTwoFingers : public ::testing::TestWithParam<int> {};

// ---- hair salon ----

// The shampoo finishes under the first finger and flies away; a second finger on it as it
// flies picks nothing up, and neither finger's lift does anything; the shower comes next.
TEST_P(SalonTwoFingers, ASecondFingerOnAFlyingToolPicksNothing) {
  SalonVisit visit(GetParam());
  GameHarness& game = visit.game;
  visit.washUpTo(hair_salon::Tool::Shampoo);
  visit.pressBar(1);
  visit.grab("shampoo");
  visit.rubHead(visit.stepsFor(hair_salon::Tool::Shampoo));
  ASSERT_FALSE(visit.salon().holdsTool()) << "the step finished in the middle of the drag";

  game.step(3);
  const stage::Vec2 flying = game.centreOf("shampoo");
  game.touchBegin(kSecond, flying);
  game.step();
  EXPECT_FALSE(visit.salon().holdsTool());
  game.touchMove(kSecond, {flying.x + 30, flying.y});
  game.step();
  game.touchEnd(kSecond, {flying.x + 30, flying.y});
  visit.letGo();
  game.advance(kStepFinish);
  EXPECT_FALSE(visit.salon().holdsTool());
  EXPECT_FALSE(visit.salon().isToolEnabled(hair_salon::Tool::Shampoo));
  EXPECT_TRUE(visit.salon().isBarButtonEnabled(3)) << "the shower's button glows next";
}

INSTANTIATE_TEST_SUITE_P(Banner, SalonTwoFingers, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
