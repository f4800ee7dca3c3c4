// Rubbing in the spa: how many rub steps each layer needs, and what a released or
// wandering tool keeps.
#include <gtest/gtest.h>

#include "stage/particle/particle_system.h"
#include "tests/game/spa_play.h"

namespace tutu::testing {
namespace {

using spa::Tool;

// One row per rubbing tool. The last two values are the layer's opacity one rub step short of
// completion and right after the completing step.
struct RubCase {
  Tool tool;
  int button;
  const char* grab;
  const char* layer;
  int stepsToComplete;
  int valueBeforeLastStep;
  int valueWhenDone;
  const char* rubSound;
};

// Foam and mask gain one opacity a step: 230 steps give 230, and the 231st jumps to 255. The towel
// counts down from 255: 235 steps leave 20 and the 236th clears the drops to 0.
const RubCase kRubCases[] = {
    {Tool::Soap, 1, "soap", "foam", 231, 230, 255, spa_assets::rubbing},
    {Tool::MaskBrush, 4, "brush", "mask", 231, 230, 255, spa_assets::rubbing},
    {Tool::FirstTowel, 2, "towel", "waterDrops", 236, 20, 0, spa_assets::towel},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of RubCase.
void PrintTo(const RubCase& c, std::ostream* os) { *os << c.layer; }

class SpaRub : public ::testing::TestWithParam<RubCase> {};

TEST_P(SpaRub, CompletesOnTheExactRubStepAndNotBefore) {
  const RubCase& c = GetParam();
  SpaVisit visit;
  visit.playUpTo(c.tool);
  // Soap and mask brush share one rub sound, so the test compares with the count so far instead of
  // expecting exactly 1.
  const int loopsBefore = visit.loopsPlayed(c.rubSound);
  visit.grab(c.grab);
  visit.rubFace(c.stepsToComplete - 1);
  EXPECT_EQ(visit.faceOpacity(c.layer), c.valueBeforeLastStep);
  EXPECT_TRUE(visit.spa().isToolGrabbed(c.tool));
  EXPECT_EQ(visit.loopsPlayed(c.rubSound), loopsBefore + 1) << "the rub sound starts once, on the first step";

  visit.rubFace(1);
  EXPECT_EQ(visit.faceOpacity(c.layer), c.valueWhenDone);
  // The finger is never lifted here, so finishing the layer must itself drop the tool and stop the
  // loop.
  EXPECT_FALSE(visit.spa().isToolEnabled(c.tool));
  EXPECT_FALSE(visit.spa().isToolGrabbed(c.tool));
  EXPECT_FALSE(visit.playing(c.rubSound)) << "the rub sound goes on after the step";
}

// The layer becomes part of the test name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Layers, SpaRub, ::testing::ValuesIn(kRubCases),
                         [](const auto& p) { return std::string(p.param.layer); });

TEST(SpaRubbing, AReleasedToolKeepsItsProgressAndItsSoundStartsAgainOnTheNextRubStep) {
  SpaVisit visit;
  visit.playUpTo(Tool::Soap);
  visit.grab("soap");
  visit.rubFace(100);
  visit.letGo();
  EXPECT_EQ(visit.faceOpacity("foam"), 100);
  EXPECT_FALSE(visit.playing(spa_assets::rubbing));
  visit.game.advance(0.5);
  EXPECT_TRUE(visit.atHome("soap", spa::use(Tool::Soap).home));

  visit.grab("soap");
  visit.moveTo({150, 150});  // not yet on her face: no sound, no foam
  EXPECT_EQ(visit.loopsPlayed(spa_assets::rubbing), 1);
  visit.rubFace(1);
  EXPECT_EQ(visit.loopsPlayed(spa_assets::rubbing), 2);
  EXPECT_EQ(visit.faceOpacity("foam"), 101);
  // 100 + 1 + 129 steps make 230, so the next one completes the foam at 231 in total, the same as
  // in an unbroken rub.
  visit.rubFace(129);
  EXPECT_EQ(visit.faceOpacity("foam"), 230);
  visit.rubFace(1);
  EXPECT_EQ(visit.faceOpacity("foam"), 255);
}

TEST(SpaRubbing, ASoapHeldOffTheFaceChangesNothingWhileSoundAndBubblesGoOn) {
  SpaVisit visit;
  visit.playUpTo(Tool::Soap);
  visit.grab("soap");
  visit.rubFace(40);
  auto* bubbles = dynamic_cast<stage::ParticleSystem*>(visit.node("bubbles"));
  ASSERT_NE(bubbles, nullptr);
  const stage::Vec2 away{180, 560};
  // The last move has i = 29, so the soap ends at x = 180 + 29 = 209.
  for (int i = 0; i < 30; ++i) visit.moveTo({away.x + i, away.y});
  EXPECT_EQ(visit.faceOpacity("foam"), 40);
  EXPECT_EQ(visit.node("soap")->position(), (stage::Vec2{away.x + 29, away.y})) << "the soap follows the finger";
  EXPECT_TRUE(visit.playing(spa_assets::rubbing)) << "the rub sound stopped off the face";
  EXPECT_TRUE(bubbles->isEmitting());
  visit.letGo();
  EXPECT_FALSE(visit.playing(spa_assets::rubbing));
  EXPECT_FALSE(bubbles->isEmitting());
}

}  // namespace
}  // namespace tutu::testing
