// Schedules: intervals at 1/30 s frames, repeats, self-removal and pausing.
#include <gtest/gtest.h>

#include "stage/director/director.h"
#include "tests/support/stage_driver.h"

using namespace stage;
using tutu::testing::StageDriver;

namespace {

struct Scheduled : ::testing::Test {
  StageDriver driver;
  Node* node = driver.nodeOnStage();
};

TEST_F(Scheduled, IntervalFiresEverySixFramesForAFifthOfASecond) {
  std::vector<std::uint64_t> frames;
  node->schedule([&](float) { frames.push_back(director().frameCount()); }, "poll", 0.2f);
  driver.step(18);
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{6, 12, 18}));
}

TEST_F(Scheduled, ACallbackCanUnscheduleItsOwnKey) {
  int calls = 0;
  node->schedule(
      [&](float) {
        if (++calls == 3) node->unschedule("self");
      },
      "self", 0);
  driver.step(10);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(node->isScheduled("self"));
}

TEST_F(Scheduled, RepeatAndDelayAndOnce) {
  int repeated = 0, once = 0;
  node->schedule([&](float) { ++repeated; }, "r", 0.1f, 2, 0.5f);
  node->scheduleOnce([&](float) { ++once; }, 0.3f, "o");
  driver.step(8);
  EXPECT_EQ(once, 0);
  driver.step(1);  // 0.3 s
  EXPECT_EQ(once, 1);
  driver.advance(2);
  EXPECT_EQ(repeated, 3);  // the first call plus two repeats
  EXPECT_EQ(once, 1);
}

TEST_F(Scheduled, SchedulingAKeyAgainReplacesIt) {
  int a = 0, b = 0;
  node->schedule([&](float) { ++a; }, "k", 0);
  node->schedule([&](float) { ++b; }, "k", 0);
  driver.step(3);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 3);
}

TEST_F(Scheduled, NothingAdvancesWhileTheNodeIsOffStageOrTheDirectorPaused) {
  int calls = 0;
  node->schedule([&](float) { ++calls; }, "k", 0);
  director().pause();
  driver.step(5);
  EXPECT_EQ(calls, 0);
  director().resume();
  driver.step(5);
  EXPECT_EQ(calls, 5);
  auto held = director().runningScene()->releaseChild(node);
  driver.step(5);
  EXPECT_EQ(calls, 5);
}

// Schedules are kept by node: tearing down some nodes among many, from outside a frame or
// from a callback inside one, stops exactly theirs.
TEST_F(Scheduled, TearingDownSomeNodesAmongManyStopsExactlyTheirSchedules) {
  constexpr int kNodes = 40;
  std::vector<int> calls(kNodes, 0);
  std::vector<Node*> nodes;
  Node* parent = node;
  for (int i = 0; i < kNodes; ++i) {
    nodes.push_back(parent->addChild(std::make_unique<Node>()));
    nodes[i]->schedule([&calls, i](float) { ++calls[i]; }, "tick", 0);
    nodes[i]->schedule([](float) {}, "idle", 10);
  }
  // One frame in, node 0 tears down every third node, itself spared.
  nodes[0]->scheduleOnce(
      [&](float) {
        for (int i = 3; i < kNodes; i += 3) nodes[i]->removeFromParent();
      },
      0.01f, "cull");
  driver.step(2);
  for (int i = 1; i < kNodes; i += 3) nodes[i]->removeFromParent();  // and some from outside
  driver.step(3);
  for (int i = 0; i < kNodes; ++i) {
    SCOPED_TRACE("node " + std::to_string(i));
    const int expected = i % 3 == 0 && i > 0 ? 1 : i % 3 == 1 ? 2 : 5;
    EXPECT_EQ(calls[i], expected);
    if (expected == 5) {
      EXPECT_TRUE(nodes[i]->isScheduled("tick"));
      EXPECT_TRUE(nodes[i]->isScheduled("idle"));
    }
  }
}

}  // namespace
