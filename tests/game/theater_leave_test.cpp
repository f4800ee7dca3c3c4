// Ways out of the theater: home goes back to the hub, the camera leaves the stage controls out
// of the picture and "next" never shows. (Where every "next" leads is the route table's test.)
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/theater_play.h"

namespace tutu::testing {
namespace {

class TheaterLeave : public ::testing::TestWithParam<int> {};

TEST_P(TheaterLeave, HomeStopsTheShowAndGoesBackToTheHub) {
  TheaterVisit visit(GetParam());
  visit.wait(kTheaterIntro);
  visit.openDance();
  visit.pose(2);
  visit.startShow();
  visit.game.clearHostLog();
  visit.game.tap("home");
  EXPECT_EQ(visit.game.sounds().back(), "sounds/selection.mp3");
  const auto sent = visit.game.hostMessageNames();
  EXPECT_EQ(std::find(sent.begin(), sent.end(), "loadAdMobInterstitial"), sent.end());
  visit.game.advance(0.6);
  EXPECT_EQ(visit.game.sceneName(), "GamePlaySceneSelection");
  visit.game.advance(5);  // a dance step left behind would reach a scene that is gone
}

TEST_P(TheaterLeave, ThePictureLeavesOutTheControlsAndNextStaysOutOfSight) {
  TheaterVisit visit({.launch = false, .render = true}, GetParam());
  visit.wait(kTheaterIntro);
  const char* hidden[] = {"touchSparkle", "explosion", "btns", "home", "camera", "next"};
  visit.game.touchBegin(visit.game.centreOf("camera"));
  for (const char* name : hidden) EXPECT_FALSE(visit.shown(name)) << name;
  EXPECT_TRUE(visit.shown("photoOverlay"));
  EXPECT_FLOAT_EQ(visit.node("GamePlaySceneTheater")->scaleY(), 1) << "the picture is taken squeezed";
  for (int i = 0; i < 60 && visit.shown("photoOverlay"); ++i) visit.game.step();
  visit.game.touchEnd({0, 0});
  EXPECT_FALSE(visit.shown("photoOverlay"));
  for (const char* name : {"explosion", "btns", "home", "camera"}) EXPECT_TRUE(visit.shown(name)) << name;
  EXPECT_FLOAT_EQ(visit.node("next")->scaleX(), 0) << "next came into sight after the picture";
  // Out of sight is out of reach: a tap on the very point it shrank to leads nowhere.
  visit.game.tap(visit.node("next")->convertToWorldSpace({0, 0}));
  visit.game.advance(0.6);
  EXPECT_EQ(visit.game.sceneName(), "GamePlaySceneTheater");
  // The category bar still answers after the picture.
  visit.tap("btn1");
  visit.wait(kGridSlides);
  EXPECT_TRUE(visit.onScreen("back1"));
}

INSTANTIATE_TEST_SUITE_P(Banner, TheaterLeave, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
