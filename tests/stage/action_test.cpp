// Actions: timing at 30 frames per second, easing, repeats, and waiting for the node to run.
#include <gtest/gtest.h>

#include "stage/action/actions.h"
#include "stage/action/composite.h"
#include "stage/director/director.h"
#include "tests/support/stage_driver.h"

using namespace stage;
using tutu::testing::StageDriver;

namespace {

// Puts one node in a running scene and steps the director frame by frame, so that each test can
// say on which frame an action must have moved the node, called back or ended. Time passes only
// through the driver, at 30 frames per second: 0.1 s is three frames. Finished actions leave the
// node, which is why many tests end by counting the running ones. The later tests without this
// fixture cover a node that is not yet on stage, and the easing curves as plain functions.
struct Running : ::testing::Test {
  StageDriver driver;
  Node* node = driver.nodeOnStage();
};

TEST_F(Running, SequenceCallbackFiresOnTheFrameItsTimeIsReached) {
  // -1 means the callback never fired. The callback reads the loop's counter by reference, so it
  // notes the frame it really ran on.
  int firedOnFrame = -1;
  int frame = 0;
  node->runAction(Sequence::create(MoveTo::create(0.5, {100, 50}), DelayTime::create(0.2),
                                   CallFunc::create([&] { firedOnFrame = frame; })));
  for (frame = 1; frame <= 30; ++frame) {
    driver.step();
    if (frame == 15) {
      EXPECT_FLOAT_EQ(node->position().x, 100);  // the move ends at 0.5 s
      EXPECT_FLOAT_EQ(node->position().y, 50);
    }
  }
  EXPECT_EQ(firedOnFrame, 21);  // 0.7 s at 30 frames per second
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Running, MoveIsLinearInBetween) {
  node->runAction(MoveBy::create(1.0, {300, -90}));
  driver.step(10);
  // Ten of thirty frames is a third of the way: 300 / 3 = 100 and -90 / 3 = -30.
  EXPECT_NEAR(node->position().x, 100, 1e-3);
  EXPECT_NEAR(node->position().y, -30, 1e-3);
}

TEST_F(Running, RepeatForeverKeepsCycling) {
  int calls = 0;
  node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { ++calls; }))));
  driver.advance(1.0);
  // Each round takes 0.1 s, so one second holds exactly ten. Time lost or gained between rounds
  // would add up and change the count here or after the second second.
  EXPECT_EQ(calls, 10);
  driver.advance(1.0);
  EXPECT_EQ(calls, 20);
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(Running, ShakeReturnsToWhereItStartedEachCycle) {
  node->setPosition(10, 10);
  // The two moves are relative and cancel out, so an error in either would carry over into the
  // next round. After 0.2 s the node is back at 10, and 0.1 s into the second round it is at 15.
  node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.1, {5, 0}), MoveBy::create(0.1, {-5, 0}))));
  driver.advance(0.2);
  EXPECT_NEAR(node->position().x, 10, 1e-3);
  driver.advance(0.1);
  EXPECT_NEAR(node->position().x, 15, 1e-3);
}

TEST_F(Running, RepeatRunsItsCountThenStops) {
  int calls = 0;
  node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { ++calls; })), 3));
  // Three rounds need only 0.3 s; the rest of the two seconds would reveal a fourth.
  driver.advance(2.0);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Running, SpawnRunsMembersTogetherForTheLongest) {
  node->runAction(Spawn::create(MoveTo::create(0.2, {20, 0}), ScaleTo::create(0.4, 2.0f), FadeTo::create(0.4, 55)));
  driver.advance(0.2);
  EXPECT_FLOAT_EQ(node->position().x, 20);
  // The scale is halfway from 1 to 2 after 0.2 of its 0.4 s. The move is already done, yet the
  // spawn still counts as one running action until its longest member ends.
  EXPECT_NEAR(node->scaleX(), 1.5f, 1e-3);
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
  driver.advance(0.2);
  EXPECT_FLOAT_EQ(node->scaleY(), 2.0f);
  EXPECT_EQ(node->opacity(), 55);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Running, EasedSequenceStillEndsOnItsGoals) {
  // A bounce curve runs back and forth on its way, so the sequence inside is not driven steadily
  // forward. At 0.3 + 0.1 + 0.3 = 0.7 s it must still rest exactly on the last goal, 0.8.
  node->runAction(EaseBounceInOut::create(
      Sequence::create(ScaleTo::create(0.3, 1.2f), DelayTime::create(0.1), ScaleTo::create(0.3, 0.8f))));
  driver.advance(0.7);
  EXPECT_FLOAT_EQ(node->scaleX(), 0.8f);
}

TEST_F(Running, AnActionCanStopItsOwnNodesActionsFromACallback) {
  // The callback is the first step and stops both this sequence and the move added after it.
  // Neither has moved the node by then, so it stays at the origin.
  node->runAction(Sequence::create(CallFunc::create([&] { node->stopAllActions(); }), MoveBy::create(1, {100, 0})));
  node->runAction(MoveBy::create(1, {0, 100}));
  driver.advance(1);
  EXPECT_EQ(node->position(), Vec2(0, 0));
}

TEST_F(Running, ACallbackMayRemoveItsOwnNode) {
  bool after = false;
  node->runAction(
      Sequence::create(CallFunc::create([&] { node->removeFromParent(); }), CallFunc::create([&] { after = true; })));
  driver.step(3);  // under AddressSanitizer this also proves nothing touches freed memory
  // Asks the scene and not the node, since the pointer may no longer be valid after the removal.
  EXPECT_TRUE(director().runningScene()->children().empty());
}

TEST(ActionsBeforeRunning, WaitUntilTheNodeRuns) {
  StageDriver driver;
  auto scene = std::make_unique<Scene>();
  auto child = std::make_unique<Node>();
  // The plain pointer stays good when ownership moves into the scene below.
  Node* node = child.get();
  node->runAction(MoveTo::create(0.5, {60, 0}));
  driver.advance(1);
  EXPECT_EQ(node->position().x, 0);  // not in a running scene yet
  scene->addChild(std::move(child));
  director().runWithScene(std::move(scene));
  // Six frames are 0.2 s of the 0.5 s move, and 60 * 0.4 = 24. Time spent off stage must not
  // count, or the node would already be at 60.
  driver.step(6);
  EXPECT_NEAR(node->position().x, 24, 1e-3);
}

struct EaseCase {
  Easing curve;
  float mid;  // value at t = 0.5
};

TEST(Easing, CurvesHitTheirEndPoints) {
  // Cubic in gives 0.5 cubed, 0.125, and cubic out mirrors it at 0.875. The in-out curves are
  // symmetric about the middle, so each of them passes through 0.5 there.
  const EaseCase cases[] = {
      {Easing::Linear, 0.5f},      {Easing::CubicIn, 0.125f}, {Easing::CubicOut, 0.875f},
      {Easing::CubicInOut, 0.5f},  {Easing::SineInOut, 0.5f}, {Easing::ExponentialInOut, 0.5f},
      {Easing::BounceInOut, 0.5f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(ease(c.curve, 0), 0) << static_cast<int>(c.curve);
    EXPECT_FLOAT_EQ(ease(c.curve, 1), 1) << static_cast<int>(c.curve);
    EXPECT_NEAR(ease(c.curve, 0.5f), c.mid, 1e-4) << static_cast<int>(c.curve);
  }
  EXPECT_EQ(easingByName("cubicIn"), Easing::CubicIn);
  EXPECT_FALSE(easingByName("wobble"));
}

}  // namespace
