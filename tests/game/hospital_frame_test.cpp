// What the hospital shares with every activity and what its layouts must hold: every
// animation its steps name, the camera's picture without the controls, "home" to the hub.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "stage/layout/timeline.h"
#include "tests/game/hospital_play.h"

namespace tutu::testing {
namespace {

using hospital::Tool;

TEST(HospitalLayouts, EveryAnimationTheStepsPlayIsInItsTimeline) {
  // No scene is launched: the test only loads the two timelines and looks names up in them.
  GameHarness game(GameHarness::Options{.launch = false});
  // A name missing from a timeline plays nothing at all: the tool would just stand still.
  const auto room = stage::Timeline::load(hospital_assets::layout);
  const auto girl = stage::Timeline::load(hospital_assets::girl);
  // Both pointers are used below, so a timeline that fails to load must end the test here.
  ASSERT_TRUE(room && girl);
  // These names are put in by hand; the loop below adds those that the beats of the sequences
  // carry.
  std::vector<std::string> roomNames = {hospital::kStickIdle, hospital::kIcePackIdle, hospital::kBallDone};
  std::vector<std::string> girlNames = {hospital::kSee};
  for (const auto& sequence : hospital::kEverySequence)
    for (const hospital::Beat& beat : sequence) {
      // A beat may leave either name null, and a std::string must not be built from a null
      // pointer.
      if (beat.animation) roomNames.push_back(beat.animation);
      if (beat.girl) girlNames.push_back(beat.girl);
    }
  for (const std::string& name : roomNames) EXPECT_TRUE(room->hasAnimation(name)) << "hospital.csb: " << name;
  for (const std::string& name : girlNames) EXPECT_TRUE(girl->hasAnimation(name)) << "girlForHospital.csb: " << name;
  // The check the other way round: each look must be among the collected names. kSee is there from
  // the start, so the other two have to come from a beat.
  for (const char* look : {hospital::kSee, hospital::kSeeCuff, hospital::kSeeRelieved})
    EXPECT_NE(std::find(girlNames.begin(), girlNames.end(), look), girlNames.end()) << look << " is never played";
}

class HospitalFrame : public ::testing::TestWithParam<int> {};

TEST_P(HospitalFrame, ThePictureLeavesOutTheControlsAndTheStarsAndTheTreatmentGoesOn) {
  HospitalVisit visit(GetParam(), false, {.launch = false, .render = true});
  visit.game.advance(hospital_time::intro);
  const char* hidden[] = {"touchSparkle", "shineStars", "next", "home", "camera"};
  // The sound button shows and hides with the menu that holds it.
  const stage::Node* soundMenu = visit.node("soundButton")->parent();
  // Only the touch goes down and no frame is stepped, so the controls must be hidden by the touch
  // itself.
  visit.game.touchBegin(visit.game.centreOf("camera"));
  for (const char* name : hidden) EXPECT_FALSE(visit.node(name)->isVisible()) << name;
  EXPECT_FALSE(soundMenu->isVisible());
  EXPECT_TRUE(visit.node("photoOverlay")->isVisible());
  // Waits for the overlay to go, but for 60 frames at most, so that an overlay that stays fails
  // the checks below instead of hanging the test.
  for (int i = 0; i < 60 && visit.node("photoOverlay")->isVisible(); ++i) visit.game.step();
  visit.game.touchEnd({0, 0});
  for (const char* name : hidden) EXPECT_TRUE(visit.node(name)->isVisible()) << name;
  EXPECT_TRUE(soundMenu->isVisible());
  EXPECT_EQ(visit.node("photoPreview")->position(), photo::previewShown);
  EXPECT_TRUE(visit.hospital().isToolEnabled(Tool::Shower));
}

TEST_P(HospitalFrame, HomeLeadsToTheHubWithoutAnInterstitialAtAnyPointOfTheTreatment) {
  HospitalVisit visit(GetParam());
  visit.playUpTo(Tool::Stick);
  // Drops what the host was sent during the treatment, so that only messages from "home" onwards
  // are searched for the two names.
  visit.game.clearHostLog();
  visit.tap("home");
  visit.game.advance(0.6);
  EXPECT_EQ(visit.game.sceneName(), "GamePlaySceneSelection");
  for (const std::string& name : visit.game.hostMessageNames()) {
    EXPECT_NE(name, "loadAdMobInterstitial");
    EXPECT_NE(name, "callUnityAd10");
  }
  EXPECT_GE(visit.played(hospital_assets::buttonSound), 1);
}

INSTANTIATE_TEST_SUITE_P(Banner, HospitalFrame, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
