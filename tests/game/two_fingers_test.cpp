// Two hands on the screen in every activity: a second finger that comes down while the first
// holds a tool, rubs, or waits for a flight to end. A held tool stays with the finger that
// picked it up; what a second finger taps does what a tap does; nothing is left playing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/activities/hospital/hospital_assets.h"
#include "game/activities/spa/spa_assets.h"
#include "stage/particle/particle_system.h"
#include "tests/game/dress_up_play.h"
#include "tests/game/hospital_play.h"
#include "tests/game/make_up_play.h"
#include "tests/game/spa_play.h"
#include "tests/game/theater_play.h"

namespace tutu::testing {
namespace {

constexpr int kFirst = 0, kSecond = 1;

class TwoFingers : public ::testing::TestWithParam<int> {};

bool near(stage::Vec2 a, stage::Vec2 b, float within) {
  return std::abs(a.x - b.x) <= within && std::abs(a.y - b.y) <= within;
}

// ---- spa ----

// The other hand touches her face, moves and lifts while the first rubs the soap in: the
// soap neither jumps to it nor drops, and goes on foaming under the first finger.
TEST_P(TwoFingers, SpaTheSoapStaysInTheHandThatHoldsIt) {
  SpaVisit visit(GetParam());
  GameHarness& game = visit.game;
  visit.playUpTo(spa::Tool::Soap);
  const stage::Vec2 face = visit.face();
  visit.grab("soap");
  visit.rubFace(20);
  const int foam = visit.faceOpacity("foam");
  ASSERT_GT(foam, 0);

  const stage::Vec2 other{face.x + 40, face.y - 60};
  game.touchBegin(kSecond, other);
  game.step();
  for (int i = 0; i < 10; ++i) {
    game.touchMove(kSecond, {other.x - 8.0f * static_cast<float>(i), other.y});
    game.step();
  }
  EXPECT_FALSE(near(game.centreOf("soap"), {other.x - 72, other.y}, 40)) << "the soap followed the other hand";
  game.touchEnd(kSecond, other);
  game.step();
  EXPECT_TRUE(visit.spa().isToolGrabbed(spa::Tool::Soap)) << "the other hand's lift dropped the soap";
  EXPECT_TRUE(visit.playing(spa_assets::rubbing));
  EXPECT_EQ(visit.faceOpacity("foam"), foam) << "the other hand rubbed with the soap";

  visit.rubFace(20);
  EXPECT_GT(visit.faceOpacity("foam"), foam) << "the first finger still rubs";
  visit.letGo();
  EXPECT_FALSE(visit.spa().isToolGrabbed(spa::Tool::Soap));
  EXPECT_FALSE(visit.playing(spa_assets::rubbing));
}

// A second touch during the soap's finishing sequence finds no tool: nothing happens but the
// touch sparkle, and the treatment goes on to the shower as it would.
TEST_P(TwoFingers, SpaASecondTouchDuringAFinishFindsNoTool) {
  SpaVisit visit(GetParam());
  GameHarness& game = visit.game;
  visit.playUpTo(spa::Tool::Soap);
  visit.grab("soap");
  for (int i = 0; i < 300 && visit.spa().isToolGrabbed(spa::Tool::Soap); ++i) visit.rubFace(1);
  ASSERT_FALSE(visit.spa().isToolGrabbed(spa::Tool::Soap)) << "the foam is full, the first finger still down";
  const int clicks = visit.played(spa_assets::buttonSound);

  const stage::Vec2 soap = game.centreOf("soap");
  game.touchBegin(kSecond, soap);
  game.step();
  EXPECT_FALSE(visit.spa().isToolGrabbed(spa::Tool::Soap));
  EXPECT_TRUE(visit.spa().sparkle()->isActive());
  EXPECT_TRUE(near(visit.spa().sparkle()->position(), visit.spa().convertToNodeSpace(soap), 1));
  game.touchEnd(kSecond, soap);
  game.step();
  game.touchEnd(kFirst, visit.face());
  game.advance(kRubFinish);
  EXPECT_EQ(visit.played(spa_assets::buttonSound), clicks) << "nothing was picked up";
  EXPECT_TRUE(visit.spa().isStepEnabled(spa::stepButtonFor(spa::Tool::FirstShower)->button));
  EXPECT_FALSE(visit.playing(spa_assets::rubbing));
}

// ---- make-up ----

// A category chosen by a second finger while the first rubs takes the tool out of the hand:
// the rub stops at once and stays stopped when both fingers are up; the next tool rubs anew.
TEST_P(TwoFingers, MakeUpACategoryChosenBySecondFingerEndsTheRub) {
  MakeUpVisit visit(GetParam());
  GameHarness& game = visit.game;
  const std::string rubLoop = "sounds/handSpa/cotton-rubbing.mp3";
  visit.wake();
  visit.choose(kBlush, 1);
  visit.grab("foam");
  visit.rubAt("dummy4", 20);
  ASSERT_TRUE(visit.playing(rubLoop));

  const stage::Vec2 lipstick = game.centreOf(kLipstick);
  game.touchBegin(kSecond, lipstick);
  game.step();
  EXPECT_EQ(visit.makeUp().categoryIndex(), 1);
  EXPECT_FALSE(visit.visible("foam")) << "the blusher left the table";
  EXPECT_FALSE(visit.playing(rubLoop)) << "the tool left the hand: the rub is over";
  const int blush = visit.opacity(kFace + "blushOn");
  visit.rubAt("dummy4", 10);
  EXPECT_EQ(visit.opacity(kFace + "blushOn"), blush);
  game.touchEnd(kSecond, lipstick);
  game.step();
  visit.letGo();
  game.advance(1);
  EXPECT_FALSE(visit.playing(rubLoop)) << "both fingers are up";

  visit.choose(kLipstick, 1);
  visit.grab("lipStick");
  visit.rubAt("dummy3", 5);
  EXPECT_TRUE(visit.playing("sounds/handSpa/rubbing-sound.mp3")) << "the lipstick rubs anew";
  visit.letGo();
  EXPECT_FALSE(visit.playing("sounds/handSpa/rubbing-sound.mp3"));
}

// The other hand wandering over the wall neither drags the blusher there nor lets it go.
TEST_P(TwoFingers, MakeUpTheOtherHandNeitherDragsNorDropsTheTool) {
  MakeUpVisit visit(GetParam());
  GameHarness& game = visit.game;
  visit.wake();
  visit.choose(kBlush, 1);
  visit.grab("foam");
  visit.rubAt("dummy4", 10);
  const stage::Vec2 held = visit.node("foam")->position();
  const int blush = visit.opacity(kFace + "blushOn");

  game.touchBegin(kSecond, {660, 560});
  game.step();
  for (int i = 0; i < 8; ++i) {
    game.touchMove(kSecond, {660.0f + 10.0f * static_cast<float>(i), 560});
    game.step();
  }
  game.touchCancel(kSecond, {700, 560});
  game.step();
  EXPECT_TRUE(near(visit.node("foam")->position(), held, 1)) << "the blusher followed the other hand";
  EXPECT_TRUE(visit.makeUp().isToolGrabbed(make_up::Mode::Blush));
  visit.rubAt("dummy4", 10);
  EXPECT_GT(visit.opacity(kFace + "blushOn"), blush);
  visit.letGo();
  EXPECT_FALSE(visit.makeUp().holdsTool());
}

// While a stone flies to her cheek, a second finger on a category finds it asleep; once the
// stone has landed, the categories answer again.
TEST_P(TwoFingers, MakeUpASecondFingerDuringAStoneFlightChoosesNothing) {
  MakeUpVisit visit(GetParam());
  GameHarness& game = visit.game;
  visit.wake();
  visit.tap(kStones);
  const stage::Vec2 stone = game.centreOf("icon_stones_1");
  game.touchBegin(kFirst, stone);
  game.step();
  ASSERT_TRUE(visit.makeUp().isCategoryLocked()) << "the stone is on its way";
  const stage::Vec2 lipstick = game.centreOf(kLipstick);
  game.touchBegin(kSecond, lipstick);
  game.step();
  game.touchEnd(kSecond, lipstick);
  game.touchEnd(kFirst, stone);
  game.step();
  EXPECT_EQ(visit.makeUp().categoryIndex(), 4) << "a category answered during the flight";
  game.advance(kStoneFlight);
  EXPECT_TRUE(visit.visible(kFace + "rightStone"));
  visit.tap(kLipstick);
  EXPECT_EQ(visit.makeUp().categoryIndex(), 1);
}

// ---- hospital ----

// The stick rubs two grazes at once under the first finger; a second finger on the third
// graze does not pull the stick there, and its lift does not drop it.
TEST_P(TwoFingers, HospitalTheStickStaysOnTheGrazesTheFirstFingerRubs) {
  HospitalVisit visit(GetParam());
  GameHarness& game = visit.game;
  visit.playUpTo(hospital::Tool::Stick);
  visit.grab("stick");
  visit.rubAt(visit.betweenKnees(), 20);
  const int first = visit.wound(1), second = visit.wound(2), third = visit.wound(3);
  ASSERT_LT(first, 255);
  ASSERT_LT(second, 255);

  const stage::Vec2 graze = visit.woundAt(3);
  game.touchBegin(kSecond, graze);
  game.step();
  for (int i = 0; i < 10; ++i) {
    game.touchMove(kSecond, {graze.x + (i % 2 ? 2.0f : -2.0f), graze.y});
    game.step();
  }
  game.touchEnd(kSecond, graze);
  game.step();
  EXPECT_EQ(visit.wound(3), third) << "the stick went to the other hand";
  EXPECT_TRUE(visit.hospital().isStickGrabbed());

  visit.rubAt(visit.betweenKnees(), 10);
  EXPECT_LT(visit.wound(1), first);
  EXPECT_LT(visit.wound(2), second);
  visit.letGo();
  EXPECT_FALSE(visit.hospital().isStickGrabbed());
}

// A second finger on the x-ray while the first still rests on it: its step is running, so
// nothing starts twice, and the tube comes next as it would.
TEST_P(TwoFingers, HospitalASecondTapOnARunningStepDoesNothing) {
  HospitalVisit visit(GetParam());
  GameHarness& game = visit.game;
  visit.playUpTo(hospital::Tool::XRay);
  const stage::Vec2 xRay = game.centreOf("xRay");
  game.touchBegin(kFirst, xRay);
  game.step();
  game.touchBegin(kSecond, {xRay.x + 5, xRay.y});
  game.step();
  game.touchEnd(kSecond, {xRay.x + 5, xRay.y});
  game.touchEnd(kFirst, xRay);
  game.advance(hospital_time::xRay);
  EXPECT_EQ(visit.played(hospital_assets::xRay), 1);
  EXPECT_TRUE(visit.hospital().isToolEnabled(hospital::Tool::Tube));
  EXPECT_FALSE(visit.playing(hospital_assets::xRay));
}

// ---- dress-up ----

// While a picked skirt flies to the dancer, a second finger on another category does nothing;
// once it is on, the categories answer again.
TEST_P(TwoFingers, DressUpASecondFingerDuringAFlightChangesNoCategory) {
  DressUpVisit visit(GetParam());
  GameHarness& game = visit.game;
  game.advance(kBarReady);
  visit.chooseCategory(0);
  game.touchBegin(kFirst, game.centreOf(DressUpVisit::iconName(0, 1)));
  game.step();
  const stage::Vec2 other = game.centreOf("btn1");
  game.touchBegin(kSecond, other);
  game.step();
  game.touchEnd(kSecond, other);
  game.touchEnd(kFirst, game.centreOf(DressUpVisit::iconName(0, 1)));
  game.step();
  EXPECT_EQ(visit.scene().categoryIndex(), 0) << "a category answered during the flight";
  game.advance(kFlight);
  visit.chooseCategory(1);
  EXPECT_EQ(visit.scene().categoryIndex(), 1);
}

// ---- theater ----

// Two fingers on the same pose button in one frame place that pose once.
TEST_P(TwoFingers, TheaterTwoFingersOnOnePosePlaceItOnce) {
  TheaterVisit visit(GetParam());
  GameHarness& game = visit.game;
  visit.wait(kTheaterIntro);
  visit.openDance();
  const stage::Vec2 pose = game.centreOf("dBtn1");
  game.touchBegin(kFirst, pose);
  game.touchBegin(kSecond, {pose.x + 4, pose.y});
  game.step();
  game.touchEnd(kFirst, pose);
  game.touchEnd(kSecond, {pose.x + 4, pose.y});
  game.step();
  const auto& slots = visit.theater().poseSlots();
  const std::size_t placed =
      static_cast<std::size_t>(std::count_if(slots.begin(), slots.end(), [](int s) { return s != theater::kEmpty; }));
  EXPECT_EQ(placed, 1u);
  visit.pose(2);
  EXPECT_EQ(
      static_cast<std::size_t>(std::count_if(slots.begin(), slots.end(), [](int s) { return s != theater::kEmpty; })),
      2u);
}

INSTANTIATE_TEST_SUITE_P(Banner, TwoFingers, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
