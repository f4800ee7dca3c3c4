// The whole hospital visit played as a child plays it, from the spray shower to the third
// press of the pump ball: every hurt she came in with is gone and "next" invites her on.
#include <gtest/gtest.h>

#include "tests/game/hospital_play.h"

namespace tutu::testing {
namespace {

using hospital::Tool;
namespace a = hospital_assets;

class HospitalPlay : public ::testing::TestWithParam<int> {};

TEST_P(HospitalPlay, AChildTreatsTheDancerFromTheShowerToTheThirdBallPress) {
  HospitalVisit visit(GetParam());
  GamePlaySceneHospital& h = visit.hospital();
  // She comes in with three rashes and a red bump; the grazes under the rashes are hidden.
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(visit.opacity("centreBone/rash" + std::to_string(k)), 255);
    EXPECT_EQ(visit.wound(k), 0);
    EXPECT_FALSE(visit.circleShown(k));
  }
  EXPECT_EQ(visit.opacity("facePartBone/red"), 255);
  visit.game.advance(hospital_time::intro);
  ASSERT_TRUE(h.isToolEnabled(Tool::Shower));

  // The shower washes the rashes off and shows the grazes under them.
  visit.shower();
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(visit.opacity("centreBone/rash" + std::to_string(k)), 0) << k;
    EXPECT_EQ(visit.wound(k), 255) << k;
  }
  EXPECT_FALSE(visit.playing(a::spray)) << "the spray goes quiet when the shower is done";
  EXPECT_EQ(visit.played(a::allBetter), 1);
  ASSERT_TRUE(h.isToolEnabled(Tool::SticksBox));

  // The box gives a cotton stick; the hand then shows the bottle, which wets the stick.
  visit.sticksBox();
  EXPECT_TRUE(visit.handShown());
  EXPECT_EQ(visit.played(a::sticksReady), 1);
  ASSERT_TRUE(h.isToolEnabled(Tool::Bottle));
  visit.bottle();
  EXPECT_FALSE(visit.handShown());
  ASSERT_TRUE(h.isToolEnabled(Tool::Stick));

  // The stick cleans the three grazes; the rings show where to rub until each is clean.
  visit.grab("stick");
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(visit.circleShown(k)) << k;
  for (int k = 1; k <= 3; ++k) {
    visit.rubAt(visit.woundAt(k), kRubsToClean);
    EXPECT_EQ(visit.wound(k), 0) << k;
    EXPECT_FALSE(visit.circleShown(k)) << k;
  }
  visit.letGo();
  EXPECT_EQ(visit.played(a::completion), 1);
  visit.game.advance(hospital_time::stickDone);
  EXPECT_FALSE(h.isToolEnabled(Tool::Stick));
  ASSERT_TRUE(h.isToolEnabled(Tool::IcePack));

  // The ice pack on her head soothes the bump away.
  visit.icePack();
  EXPECT_EQ(visit.opacity("facePartBone/red"), 0);
  EXPECT_FALSE(visit.playing(a::ice));
  EXPECT_TRUE(visit.handShown()) << "the hand shows the X-ray next";
  ASSERT_TRUE(h.isToolEnabled(Tool::XRay));

  visit.xRay();
  EXPECT_FALSE(visit.playing(a::xRay));
  ASSERT_TRUE(h.isToolEnabled(Tool::Tube));

  // The tube puts a plaster on every graze.
  visit.tube();
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(visit.opacity("centreBone/plaster" + std::to_string(k)), 255) << k;
  ASSERT_TRUE(h.isToolEnabled(Tool::Cuff));

  visit.cuff();
  ASSERT_TRUE(h.isToolEnabled(Tool::Ball));
  for (int press = 1; press <= 3; ++press) {
    visit.pressBall();
    EXPECT_EQ(h.ballPresses(), press);
    EXPECT_EQ(h.isToolEnabled(Tool::Ball), press < 3) << press;
    EXPECT_FALSE(visit.playing(a::pump)) << press;
  }
  EXPECT_EQ(visit.played(a::pump), 3);
  EXPECT_FALSE(visit.handShown());

  // Done: nothing answers any more, and "next" shakes to invite her on.
  for (std::size_t t = 0; t < hospital::kToolCount; ++t)
    EXPECT_FALSE(h.isToolEnabled(static_cast<Tool>(t))) << hospital::kToolNodes[t];
  const stage::Vec2 rest = visit.node("next")->position();
  visit.game.advance(0.25);
  EXPECT_NE(visit.node("next")->position(), rest) << "next should shake";
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(visit.opacity("centreBone/rash" + std::to_string(k)), 0);
}

INSTANTIATE_TEST_SUITE_P(Banner, HospitalPlay, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
