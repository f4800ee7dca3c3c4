// The hospital's tools one by one: the cotton stick's rub count, two grazes at once and a
// stick let go halfway; taps on a tool that is already at work; the pump ball's three presses;
// the hint hand that moves on with the treatment.
#include <gtest/gtest.h>

#include "tests/game/hospital_play.h"

namespace tutu::testing {
namespace {

using hospital::Tool;
namespace a = hospital_assets;

class HospitalTools : public ::testing::TestWithParam<int> {};

TEST_P(HospitalTools, AGrazeAtFullComesCleanOnTheRubThatFindsItBelow31) {
  struct Case {
    int rubs;
    int opacity;
    bool clean;
  };
  // 225 rubs take a full graze down to 30; the next rub finds it below 31 and it is clean.
  constexpr Case cases[] = {{1, 254, false}, {224, 31, false}, {225, 30, false}, {kRubsToClean, 0, true}};
  for (const Case& c : cases) {
    HospitalVisit visit(GetParam());
    visit.playUpTo(Tool::Stick);
    ASSERT_EQ(visit.wound(1), 255);
    visit.grab("stick");
    visit.rubAt(visit.woundAt(1), c.rubs);
    EXPECT_EQ(visit.wound(1), c.opacity) << c.rubs << " rubs";
    EXPECT_EQ(visit.hospital().isWoundCleaned(1), c.clean) << c.rubs << " rubs";
    EXPECT_EQ(visit.circleShown(1), !c.clean) << c.rubs << " rubs";
    EXPECT_EQ(visit.wound(2), 255) << "a graze the stick never touched stays as it was";
  }
}

TEST_P(HospitalTools, TheStickRubsTwoGrazesAtOnceAndKeepsEachOnesProgressWhenLetGo) {
  HospitalVisit visit(GetParam());
  visit.playUpTo(Tool::Stick);
  visit.grab("stick");
  visit.rubAt(visit.betweenKnees(), 100);
  EXPECT_EQ(visit.wound(1), 155);
  EXPECT_EQ(visit.wound(2), 155);
  EXPECT_TRUE(visit.playing(a::cottonRubbing));
  EXPECT_EQ(visit.played(a::tickles), 1) << "one rub sound and one giggle for both grazes";

  // Let go halfway: the stick goes back to the tray, quiet, the rings go.
  visit.letGo();
  EXPECT_FALSE(visit.playing(a::cottonRubbing));
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(visit.circleShown(k)) << k;
  visit.game.advance(0.5);
  EXPECT_NEAR(visit.node("stick")->position().x, hospital::kStickHome.x, 8);
  EXPECT_NEAR(visit.node("stick")->position().y, hospital::kStickHome.y, 8);
  EXPECT_EQ(visit.wound(1), 155);
  EXPECT_EQ(visit.wound(2), 155);

  // Finish the first graze, let go, pick the stick up again: only the other two rings show.
  visit.grab("stick");
  visit.rubAt(visit.woundAt(1), 126);
  EXPECT_EQ(visit.wound(1), 0);
  EXPECT_EQ(visit.wound(2), 155) << "the first graze alone was under the stick";
  visit.letGo();
  visit.game.advance(0.5);
  visit.grab("stick");
  EXPECT_FALSE(visit.circleShown(1));
  EXPECT_TRUE(visit.circleShown(2));
  EXPECT_TRUE(visit.circleShown(3));
  EXPECT_TRUE(visit.hospital().isToolEnabled(Tool::Stick));
}

TEST_P(HospitalTools, RubbingACleanGrazeAgainStaysQuiet) {
  HospitalVisit visit(GetParam());
  visit.playUpTo(Tool::Stick);
  visit.grab("stick");
  visit.rubAt(visit.woundAt(1), kRubsToClean);
  const int giggles = visit.played(a::tickles), rubs = visit.played(a::cottonRubbing);
  visit.rubAt(visit.woundAt(1), 30);
  EXPECT_EQ(visit.played(a::tickles), giggles) << "her line must not start again on every move";
  EXPECT_EQ(visit.played(a::cottonRubbing), rubs);
  EXPECT_FALSE(visit.playing(a::cottonRubbing));
}

TEST_P(HospitalTools, ASecondTapOnAToolAtWorkDoesNothing) {
  struct Case {
    Tool tool;
    const char* node;
    const char* sound;  // what the step starts with, heard once
    double busy;        // the step is still running this long after its tap
  };
  const Case cases[] = {
      {Tool::Shower, "shower", a::spray, 3.0}, {Tool::SticksBox, "sticksBox", nullptr, 0.5},
      {Tool::Bottle, "bottle", nullptr, 1.0},  {Tool::XRay, "xRay", a::xRay, 1.0},
      {Tool::Tube, "tube", nullptr, 2.0},      {Tool::Cuff, "bp", nullptr, 0.5},
      {Tool::Ball, "ball", a::pump, 2.0},
  };
  for (const Case& c : cases) {
    HospitalVisit visit(GetParam());
    visit.playUpTo(c.tool);
    ASSERT_TRUE(visit.hospital().isToolEnabled(c.tool)) << c.node;
    visit.tap(c.node);
    visit.game.advance(c.busy);
    const int taps = visit.played(a::buttonSound);
    const auto before = visit.game.sounds().size();
    visit.tap(c.node);
    EXPECT_EQ(visit.played(a::buttonSound), taps) << c.node;
    EXPECT_EQ(visit.game.sounds().size(), before) << c.node << ": the second tap was heard";
    if (c.sound) {
      EXPECT_EQ(visit.played(c.sound), 1) << c.node;
    }
    EXPECT_EQ(visit.hospital().ballPresses(), c.tool == Tool::Ball ? 1 : 0) << c.node;
  }
}

TEST_P(HospitalTools, ThePumpBallTakesExactlyThreePresses) {
  HospitalVisit visit(GetParam());
  visit.playUpTo(Tool::Ball);
  for (int press = 1; press <= 3; ++press) {
    ASSERT_TRUE(visit.handShown()) << "the hand shows the ball before press " << press;
    visit.pressBall();
  }
  EXPECT_EQ(visit.hospital().ballPresses(), 3);
  const auto before = visit.game.sounds().size();
  visit.tap("ball");
  visit.game.advance(hospital_time::ball);
  EXPECT_EQ(visit.hospital().ballPresses(), 3);
  EXPECT_EQ(visit.game.sounds().size(), before) << "a fourth press was heard";
}

TEST_P(HospitalTools, TheHandMovesOnToEachToolItShows) {
  HospitalVisit visit(GetParam());
  visit.playUpTo(Tool::XRay);
  // The hand bobs a few points over the X-ray: it must be there, not where it last pointed.
  const auto tipNear = [&](stage::Vec2 point) {
    visit.game.advance(0.4);
    const stage::Vec2 at = visit.node("hintHand")->position();
    EXPECT_TRUE(visit.handShown());
    EXPECT_NEAR(at.x, point.x, 1) << "hand at " << at.x << "," << at.y;
    EXPECT_NEAR(at.y, point.y, 6) << "hand at " << at.x << "," << at.y;
  };
  tipNear({527, 290});
  visit.xRay();
  tipNear({727, 361});
  visit.tube();
  tipNear({528, 139});
  visit.cuff();
  tipNear(hospital::kBallHint);
}

TEST_P(HospitalTools, TheIcePackLetGoOffHerHeadGoesBackToTheTray) {
  HospitalVisit visit(GetParam());
  visit.playUpTo(Tool::IcePack);
  visit.grab("icePack");
  EXPECT_TRUE(visit.handShown()) << "the hand shows where the pack goes";
  visit.moveTo({200, 150});
  visit.letGo();
  EXPECT_FALSE(visit.handShown());
  visit.game.advance(0.5);
  EXPECT_NEAR(visit.node("icePack")->position().x, hospital::kIcePackHome.x, 8);
  EXPECT_NEAR(visit.node("icePack")->position().y, hospital::kIcePackHome.y, 8);
  EXPECT_EQ(visit.opacity("facePartBone/red"), 255);
  EXPECT_TRUE(visit.hospital().isToolEnabled(Tool::IcePack));
  // The second try reaches her head.
  visit.icePack();
  EXPECT_EQ(visit.opacity("facePartBone/red"), 0);
  EXPECT_TRUE(visit.hospital().isToolEnabled(Tool::XRay));
}

INSTANTIATE_TEST_SUITE_P(Banner, HospitalTools, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
