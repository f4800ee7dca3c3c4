// The whole spa treatment played as a child plays it, from the intro to the shaking "next".
#include <gtest/gtest.h>

#include "tests/game/front_play.h"
#include "tests/game/spa_play.h"

namespace tutu::testing {
namespace {

using spa::Tool;

// Nothing of the treatment answers: no tool can be taken, no step button is lit.
void expectOnlyButtonsAnswer(SpaVisit& visit) {
  for (int b = 1; b <= spa::kStepButtonCount; ++b) EXPECT_FALSE(visit.spa().isStepEnabled(b)) << "step " << b;
  for (const auto& u : spa::kTreatmentPlan) EXPECT_FALSE(visit.spa().isToolEnabled(u.tool)) << u.trayNode;
  const auto soundsBefore = visit.game.sounds().size();
  for (const char* target : {"btn1", "btn2", "btn3", "btn4", "btn5", "soap", "shower", "towel", "brush", "pRemover",
                             "lotionBrush", "steamer", "headDummy"}) {
    visit.grab(target);
    visit.rubFace(3);
    visit.letGo();
  }
  EXPECT_EQ(visit.game.sounds().size(), soundsBefore) << "a tool or step answered after the treatment";
}

class SpaPlay : public ::testing::TestWithParam<int> {};

TEST_P(SpaPlay, AChildPlaysTheWholeTreatmentFromSoapToSteamer) {
  SpaVisit visit(GetParam());
  GamePlaySceneSpa& spa = visit.spa();
  visit.game.advance(kIntro);
  ASSERT_TRUE(spa.isStepEnabled(1));

  // Soap: foam builds up on her face and the step finishes with her reaction.
  visit.rubToFull(1, "soap");
  EXPECT_EQ(visit.faceOpacity("foam"), 255);
  EXPECT_EQ(visit.played(spa_assets::expression2), 1);
  ASSERT_TRUE(spa.isStepEnabled(3));

  // The shower rinses the foam away and leaves her face wet.
  visit.shower();
  EXPECT_EQ(visit.faceOpacity("foam"), 0);
  EXPECT_EQ(visit.faceOpacity("waterDrops"), 255);
  ASSERT_TRUE(spa.isStepEnabled(2));

  visit.towel();
  EXPECT_EQ(visit.faceOpacity("waterDrops"), 0);
  ASSERT_TRUE(spa.isStepEnabled(4));

  visit.rubToFull(4, "brush");
  EXPECT_EQ(visit.faceOpacity("mask"), 255);
  ASSERT_TRUE(spa.isStepEnabled(3));
  EXPECT_EQ(spa.rinsePhase(), 2);

  visit.shower();
  EXPECT_EQ(visit.faceOpacity("mask"), 0);
  EXPECT_EQ(visit.faceOpacity("waterDrops"), 255);

  visit.towel(kSecondTowelFinish);
  EXPECT_EQ(visit.faceOpacity("waterDrops"), 0);
  ASSERT_TRUE(spa.isToolEnabled(Tool::Tweezers));

  // Three plucks: each pimple shrinks away and leaves a mark.
  for (int i = 1; i <= 3; ++i) {
    visit.pluck(i);
    const std::string pimple = kFaceBone + "pimple" + std::to_string(i);
    EXPECT_FLOAT_EQ(visit.node(pimple)->scaleX(), 0.0f) << pimple;
    EXPECT_TRUE(visit.node(pimple + "_0")->isVisible()) << pimple;
  }
  EXPECT_EQ(visit.played(spa_assets::tweezer), 3);
  ASSERT_TRUE(spa.isToolEnabled(Tool::LotionBrush));

  // Lotion on the three marks soothes them away.
  visit.lotion();
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(visit.faceOpacity("oil" + std::to_string(i)), 255);
    EXPECT_EQ(visit.faceOpacity("pimple" + std::to_string(i) + "_0"), 0);
  }
  ASSERT_TRUE(spa.isStepEnabled(5));

  // The steamer melts the lotion in; then "next" starts to shake.
  visit.steamer();
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(visit.faceOpacity("oil" + std::to_string(i)), 0);
  stage::Node* next = visit.node("next");
  const stage::Vec2 a = next->position();
  visit.game.advance(0.25);
  const stage::Vec2 b = next->position();
  EXPECT_TRUE(a.x != b.x || a.y != b.y) << "next does not shake";

  expectOnlyButtonsAnswer(visit);

  visit.game.clearHostLog();
  visit.game.tap("next");
  // The interstitial is asked for first; under a banner the next scene then shows it again.
  const std::vector<std::string> sent = visit.game.hostMessageNames();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front(), "loadAdMobInterstitial");
  EXPECT_EQ(occurrences(sent, "loadAdMobInterstitial"), 1);
  visit.game.advance(0.6);
  EXPECT_EQ(visit.game.sceneName(), "GamePlaySceneDressUp");
}

INSTANTIATE_TEST_SUITE_P(Banner, SpaPlay, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
