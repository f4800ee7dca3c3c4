// The spa's edge cases: the buttons before the intro ends, tools let go in the wrong
// place, tools over two pimples, touches during a finish, and a second visit.
#include <gtest/gtest.h>

#include "stage/director/director.h"
#include "tests/game/spa_play.h"

namespace tutu::testing {
namespace {

using spa::Tool;

// The tap at 2.0 s falls inside the 2.4 s intro and must be dropped, not kept for later. At 2.0 +
// 1.3 = 3.3 s the intro is over, and a queued tap would have played its button sound by then.
TEST(SpaIntro, StepButtonOneWaitsForTheIntroToEnd) {
  SpaVisit visit;
  visit.game.advance(2.0);  // the bar is in place, but the intro is not over
  visit.game.tap("btn1");
  visit.game.advance(kArrival);
  EXPECT_FALSE(visit.spa().isToolEnabled(Tool::Soap));
  EXPECT_EQ(visit.played(spa_assets::buttonSound), 0);

  visit.game.advance(0.5);
  EXPECT_TRUE(visit.spa().isStepEnabled(1));
  // pressStep also waits out the 1.3 s arrival, so the soap can be checked straight after it.
  visit.pressStep(1);
  EXPECT_TRUE(visit.spa().isToolEnabled(Tool::Soap));
}

// What one button is expected to do. The leaves flag also picks the expected sound: the button
// sound when true, the camera's when false.
struct ButtonCase {
  const char* button;
  bool leaves;
  bool interstitial;
  const char* leadsTo;  // the scene running once the fade is over
};

class SpaButtonsAtOnce : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(SpaButtonsAtOnce, AnswerFromTheFirstFrame) {
  const ButtonCase& c = GetParam();
  SpaVisit visit;
  // Messages sent while the spa opened are dropped, so the count below covers the tap alone.
  visit.game.clearHostLog();
  visit.game.tap(c.button);
  EXPECT_EQ(visit.played(c.leaves ? spa_assets::buttonSound : "sounds/camera.mp3"), 1);
  const auto names = visit.game.hostMessageNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "loadAdMobInterstitial"), c.interstitial ? 1 : 0);
  EXPECT_EQ(stage::director().isInTransition(), c.leaves);
  visit.game.advance(0.6);
  EXPECT_EQ(visit.game.sceneName(), c.leadsTo);
}

// The button's name ends the test's name, so it must be unique among the cases and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Buttons, SpaButtonsAtOnce,
                         ::testing::Values(ButtonCase{"next", true, true, "GamePlaySceneDressUp"},
                                           ButtonCase{"home", true, false, "GamePlaySceneSelection"},
                                           ButtonCase{"camera", false, false, "GamePlaySceneSpa"}),
                         [](const auto& p) { return std::string(p.param.button); });

TEST(SpaShower, LetGoOffTheFaceItGoesHomeAndCanBeTakenAgain) {
  SpaVisit visit;
  visit.playUpTo(Tool::FirstShower);
  visit.grab("shower");
  visit.moveTo({160, 560});
  visit.moveTo({700, 560});
  visit.letGo();
  visit.game.advance(0.5);
  // atHome allows 8 units on each axis, because a tool on the tray keeps bobbing.
  EXPECT_TRUE(visit.atHome("shower", spa::use(Tool::FirstShower).home));
  EXPECT_TRUE(visit.spa().isToolEnabled(Tool::FirstShower));
  EXPECT_FALSE(visit.playing(spa_assets::shower));

  visit.grab("shower");
  // Reaching the face is what starts the rinse, with the finger still down; the 8.6 s of
  // kShowerSequence then bring the towel's step button.
  visit.moveTo(visit.face());
  EXPECT_FALSE(visit.spa().isToolEnabled(Tool::FirstShower)) << "on the face the shower is done at once";
  EXPECT_TRUE(visit.playing(spa_assets::shower));
  visit.letGo();
  visit.game.advance(kShowerSequence);
  EXPECT_TRUE(visit.spa().isStepEnabled(2));
}

// A point where the held node's box touches the boxes of both spots.
stage::Vec2 betweenSpots(SpaVisit& visit, int a, int b) {
  // The midpoint reaches both spots only while they lie closer together than the held tool's box
  // can span, so moving the spots or shrinking a tool can break the tests that use it.
  const stage::Vec2 pa = visit.spot(a), pb = visit.spot(b);
  return {(pa.x + pb.x) / 2, (pa.y + pb.y) / 2};
}

TEST(SpaTweezers, OverTwoPimplesOnlyTheLowerNumberedIsPlucked) {
  SpaVisit visit;
  visit.playUpTo(Tool::Tweezers);
  visit.grab("pRemover");
  EXPECT_TRUE(visit.node("circle1")->isVisible());
  // A single move onto the spots starts the pluck, and kPluck (about 1.87 s) sees it through while
  // the tweezers are still held.
  visit.moveTo(betweenSpots(visit, 2, 3));
  visit.game.advance(kPluck);
  EXPECT_FLOAT_EQ(visit.node(kFaceBone + "pimple2")->scaleX(), 0.0f);
  EXPECT_GT(visit.node(kFaceBone + "pimple3")->scaleX(), 0.5f);
  EXPECT_FALSE(visit.node("circle3")->isVisible()) << "circles hide during a pluck";
  visit.letGo();

  // Pimple 2 is gone: over both again, it is pimple 3's turn.
  visit.grab("pRemover");
  EXPECT_FALSE(visit.node("circle2")->isVisible());
  // A new grab brings the circles back, but just for pimples that are still there.
  EXPECT_TRUE(visit.node("circle3")->isVisible());
  visit.moveTo(betweenSpots(visit, 2, 3));
  visit.game.advance(kPluck);
  EXPECT_FLOAT_EQ(visit.node(kFaceBone + "pimple3")->scaleX(), 0.0f);
  // Pimple 1 has the lowest number of all and still keeps its size: the number decides only
  // between pimples the tweezers touch.
  EXPECT_GT(visit.node(kFaceBone + "pimple1")->scaleX(), 0.5f);
  visit.letGo();

  // Let go away from any pimple: the circles hide and the tweezers go home.
  visit.grab("pRemover");
  visit.moveTo({700, 500});
  visit.letGo();
  visit.game.advance(0.5);
  EXPECT_FALSE(visit.node("circle1")->isVisible());
  EXPECT_TRUE(visit.atHome("pRemover", spa::use(Tool::Tweezers).home));
  // Pimple 1 is still unplucked, so a miss must leave the tweezers ready for another try.
  EXPECT_TRUE(visit.spa().isToolEnabled(Tool::Tweezers));
}

TEST(SpaLotion, OverTwoSpotsBothRiseInTheSameRubStep) {
  SpaVisit visit;
  visit.playUpTo(Tool::LotionBrush);
  visit.grab("lotionBrush");
  EXPECT_TRUE(visit.node("lotionBrush1")->isVisible());
  EXPECT_FALSE(visit.node("lotionBrush")->isVisible());
  visit.moveTo(betweenSpots(visit, 2, 3));
  // The same point again on purpose: a rub step is one move event, whatever the distance, so two
  // moves bring both spots to opacity 2.
  visit.moveTo(betweenSpots(visit, 2, 3));
  EXPECT_EQ(visit.faceOpacity("oil1"), 0);
  EXPECT_EQ(visit.faceOpacity("oil2"), 2);
  EXPECT_EQ(visit.faceOpacity("oil3"), 2);
  EXPECT_EQ(visit.loopsPlayed(spa_assets::lotion), 1);
}

TEST(SpaLotion, ABrushThatAlsoGrazesAFinishedSpotKeepsItsRubSoundGoing) {
  SpaVisit visit;
  visit.playUpTo(Tool::LotionBrush);
  visit.grab("lotionBrush");
  visit.rubAt(visit.spot(2), 231);
  ASSERT_EQ(visit.faceOpacity("oil2"), 255);
  // The first spot's rubbing has already started the loop, so later starts are measured against
  // this count.
  const int loopsBefore = visit.loopsPlayed(spa_assets::lotion);
  // Over the finished spot and a fresh one at once: one loop that goes on, not one per step.
  for (int i = 0; i < 20; ++i) visit.moveTo(betweenSpots(visit, 2, 3));
  EXPECT_GT(visit.faceOpacity("oil3"), 0);
  // One more start is allowed for the passage from the finished spot to the fresh one; a restart
  // on each of the 20 moves would go far past it.
  EXPECT_LE(visit.loopsPlayed(spa_assets::lotion), loopsBefore + 1) << "the loop restarted on the way";
  EXPECT_TRUE(visit.playing(spa_assets::lotion));
}

TEST(SpaFinish, ATouchDuringAFinishingSequenceOnlyMovesTheSparkle) {
  SpaVisit visit;
  visit.playUpTo(Tool::Soap);
  visit.grab("soap");
  visit.rubFace(231);
  visit.letGo();
  const int pickUps = visit.played(spa_assets::buttonSound);
  // Each target costs 8 frames (grab, five rubs, one move, release), 40 in all, and they must fit
  // inside the finishing sequence. More targets or rubs could outlast it and let a button answer
  // rightly.
  for (const char* target : {"soap", "btn1", "btn2", "btn3", "headDummy"}) {
    visit.grab(target);
    visit.rubFace(5);
    const stage::Vec2 finger{visit.face().x + 5, visit.face().y + 5};
    visit.moveTo(finger);
    // Read before letGo, which ends the touch at the last rubbed point and not at finger. The
    // position is in the spa's own space, hence the conversion.
    const stage::Vec2 sparkle = visit.node("touchSparkle")->position();
    EXPECT_EQ(sparkle, visit.spa().convertToNodeSpace(finger)) << target;
    visit.letGo();
  }
  EXPECT_EQ(visit.played(spa_assets::buttonSound), pickUps) << "a button or tool answered";
  EXPECT_EQ(visit.faceOpacity("foam"), 255);
  for (const auto& u : spa::kTreatmentPlan) EXPECT_FALSE(visit.spa().isToolEnabled(u.tool)) << u.trayNode;
}

TEST(SpaVisits, ASecondVisitStartsFromACleanFace) {
  SpaVisit visit;
  visit.playUpTo(Tool::Tweezers);
  visit.pluck(1);
  visit.game.tap("home");
  visit.game.advance(0.6);
  ASSERT_EQ(visit.game.sceneName(), "GamePlaySceneSelection");

  // The 0.6 s wait outlasts this 0.5 s fade. visit.spa() looks the layer up in the running scene
  // on each call, so from here on it returns the new one.
  stage::director().replaceScene(GamePlaySceneSpa::createScene(), 0.5);
  visit.game.advance(0.6);
  ASSERT_EQ(visit.game.sceneName(), "GamePlaySceneSpa");
  for (const char* layer : {"foam", "waterDrops", "mask", "oil1", "oil2", "oil3"})
    EXPECT_EQ(visit.faceOpacity(layer), 0) << layer;
  for (int i = 1; i <= 3; ++i) {
    const std::string pimple = kFaceBone + "pimple" + std::to_string(i);
    EXPECT_TRUE(visit.node(pimple)->isVisible());
    EXPECT_GT(visit.node(pimple)->scaleX(), 0.5f) << "pimple " << i << " still plucked";
    EXPECT_FALSE(visit.node(pimple + "_0")->isVisible());
  }
  // The first visit got past the mask, which moves the phase to 2, so 1 shows that it starts over.
  EXPECT_EQ(visit.spa().rinsePhase(), 1);
  for (const auto& u : spa::kTreatmentPlan) EXPECT_FALSE(visit.spa().isToolEnabled(u.tool)) << u.trayNode;
}

}  // namespace
}  // namespace tutu::testing
