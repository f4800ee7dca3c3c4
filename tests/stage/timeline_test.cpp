// Timelines move their nodes to the key-framed values at the right times, only while they
// play, and each node that runs one gets its own.
#include "stage/layout/timeline.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "stage/layout/layout_reader.h"
#include "stage/resource/files.h"
#include "tests/support/stage_driver.h"

namespace {

using stage::Node;
using stage::Timeline;
using stage::Vec2;

// One loaded layout with the timeline running on it. Both pointers only borrow: the scene owns the
// tree and the root node was handed the timeline, so a Panel must not be used once its root is
// gone.
struct Panel {
  Node* root = nullptr;
  Timeline* timeline = nullptr;
  // Looks the node up by path on each call instead of keeping a pointer, so after a removal or a
  // rename it gives null or the new holder of the name. Needs a non-null root.
  Node* one() const { return root->findByPath("btns/one"); }
  Node* two() const { return root->findByPath("btns/two"); }
};

// Puts an empty scene on the director and lets a test add panels to it, then move time on in fixed
// steps. As a step is 1/30 s, a 60 fps timeline is at frame 2n after n steps.
class TimelineTest : public ::testing::Test {
 protected:
  TimelineTest() {
    stage::files().setRoot(TUTU_SOURCE_DIR "/tests/data/layout");
    // Folders added earlier would otherwise take part in the lookup, and a file name could resolve
    // to something outside the test data.
    stage::files().clearSearchFolders();
    auto scene = std::make_unique<stage::Scene>();
    // The raw pointer is taken before the move, because the unique_ptr is null afterwards while
    // the scene itself stays where it is.
    scene_ = scene.get();
    stage::director().runWithScene(std::move(scene));
  }

  // Loads the same file twice, once as a node tree and once as a timeline, then joins them by
  // running the timeline on the tree's root. If either load fails, the test is marked failed and
  // the Panel comes back with null pointers.
  Panel add(const std::string& file = "panel.csb.json") {
    Panel p;
    auto tree = stage::loadLayout(file);
    auto timeline = Timeline::load(file);
    // EXPECT and not ASSERT, since ASSERT returns without a value and so does not compile in a
    // function that returns a Panel. The early return below does the stopping.
    EXPECT_TRUE(tree && timeline);
    if (!tree || !timeline) return p;
    p.root = scene_->addChild(std::move(tree));
    // The cast relies on runAction giving back the very action it was passed, which is a Timeline
    // here.
    p.timeline = static_cast<Timeline*>(p.root->runAction(std::move(timeline)));
    return p;
  }

  tutu::testing::StageDriver driver;  // 1/30 s a step: two frames of a 60 fps timeline
  stage::Scene* scene_ = nullptr;
};

TEST_F(TimelineTest, PlayingOnceFollowsTheKeysAndStopsOnTheLastFrame) {
  Panel p = add();
  int lastFrameCalls = 0;
  p.timeline->setLastFrameCallback([&] { ++lastFrameCalls; });
  EXPECT_DOUBLE_EQ(p.timeline->frameRate(), 60);
  p.timeline->play("coming", false);

  struct Moment {
    int steps;  // since play
    int frame;
    float oneY;  // cubicOut from -80 to 80 over frames 0..60
    int twoOpacity;
    bool twoVisible;
    int twoZ;
    bool playing;
    int lastFrameCalls;
  };
  // Opacity rises linearly over 30 frames: at frame 8 it is 255 * 8 / 30 = 68, and from frame 30
  // it stays 255. The height eases: at frame 30, half way, 1 - 0.5^3 = 0.875 of the 160 points are
  // done, so -80 + 140 = 60. The 45-step row shows that the end pose holds and the callback is not
  // called again.
  constexpr Moment kMoments[] = {
      {0, 0, -80, 0, false, 2, true, 0},        {4, 8, -24.15f, 68, false, 2, true, 0},
      {5, 10, -12.59f, 85, true, 2, true, 0},   {15, 30, 60, 255, true, 2, true, 0},
      {20, 40, 74.07f, 255, true, -1, true, 0}, {30, 60, 80, 255, true, -1, false, 1},
      {45, 60, 80, 255, true, -1, false, 1},
  };
  // The tables count steps from play, so each round advances only by the difference to the row
  // before.
  int stepped = 0;
  for (const Moment& m : kMoments) {
    driver.step(m.steps - stepped);
    stepped = m.steps;
    SCOPED_TRACE("after " + std::to_string(m.steps) + " steps");
    EXPECT_EQ(p.timeline->currentFrame(), m.frame);
    EXPECT_NEAR(p.one()->position().y, m.oneY, 0.01);
    EXPECT_FLOAT_EQ(p.one()->position().x, 100);
    EXPECT_EQ(p.two()->opacity(), m.twoOpacity);
    EXPECT_EQ(p.two()->isVisible(), m.twoVisible);
    EXPECT_EQ(p.two()->localZOrder(), m.twoZ);
    EXPECT_EQ(p.timeline->isPlaying(), m.playing);
    EXPECT_EQ(lastFrameCalls, m.lastFrameCalls);
  }
}

// The range has 30 frames, which is 15 steps. At step 15 the frame is already 60 again, not 90,
// and the callback has counted one round; unlike a single play, the timeline goes on playing.
TEST_F(TimelineTest, LoopingWrapsWithinItsRange) {
  Panel p = add();
  int rounds = 0;
  p.timeline->setLastFrameCallback([&] { ++rounds; });
  p.timeline->play("pulse", true);  // frames 60..89: half a second a round

  struct Moment {
    int steps;
    int frame;
    Vec2 scale;
    int rounds;
  };
  // The last row checks that many rounds add no drift: 152 steps are 304 frames, or 10 full rounds
  // and 4 frames, so frame 64. Four tenths of the way from 1 to 1.5 gives a scale of 1.2.
  constexpr Moment kMoments[] = {
      {0, 60, {1, 1}, 0},        {5, 70, {1.5f, 1.2f}, 0}, {10, 80, {1.25f, 1.1f}, 0},   {15, 60, {1, 1}, 1},
      {20, 70, {1.5f, 1.2f}, 1}, {30, 60, {1, 1}, 2},      {152, 64, {1.2f, 1.08f}, 10},
  };
  int stepped = 0;
  for (const Moment& m : kMoments) {
    driver.step(m.steps - stepped);
    stepped = m.steps;
    SCOPED_TRACE("after " + std::to_string(m.steps) + " steps");
    EXPECT_EQ(p.timeline->currentFrame(), m.frame);
    EXPECT_NEAR(p.root->scaleX(), m.scale.x, 1e-4);
    EXPECT_NEAR(p.root->scaleY(), m.scale.y, 1e-4);
    EXPECT_TRUE(p.timeline->isPlaying());
    EXPECT_EQ(rounds, m.rounds);
  }
}

// The same driver step is worth one frame here instead of two, so a pace fixed at 60 fps would
// double the angles below.
TEST_F(TimelineTest, FrameRateOfTheFileSetsThePace) {
  Panel p = add("slow.csb.json");
  ASSERT_TRUE(p.timeline);
  EXPECT_DOUBLE_EQ(p.timeline->frameRate(), 30);
  p.timeline->play("drift", false);
  Node* dot = p.root->getChildByName("dot");

  struct Moment {
    int steps;  // one frame each at 30 fps
    float rotation;
    Vec2 position;  // a "step" key holds the value before it until its frame
  };
  // Rotation grows by 3 degrees a frame, so frame 14 gives 42. Frames 14 and 15 sit on either side
  // of a step key: x jumps from 0 to 50 with nothing in between.
  constexpr Moment kMoments[] = {
      {14, 42, {0, 0}},
      {15, 45, {50, 0}},
      {21, 63, {50, 20}},
      {30, 90, {50, 50}},
  };
  int stepped = 0;
  for (const Moment& m : kMoments) {
    driver.step(m.steps - stepped);
    stepped = m.steps;
    SCOPED_TRACE("after " + std::to_string(m.steps) + " steps");
    EXPECT_NEAR(dot->rotation(), m.rotation, 1e-3);
    EXPECT_NEAR(dot->position().x, m.position.x, 1e-3);
    EXPECT_NEAR(dot->position().y, m.position.y, 1e-3);
  }
}

// Jumps from frame 6 to 30 in the middle of a play. The first pass of the loop checks that the
// pose is applied at once, without a step; the second checks that 20 steps later it has not moved.
TEST_F(TimelineTest, GotoFrameAndPauseHoldsThatFrame) {
  Panel p = add();
  p.timeline->play("coming", false);
  driver.step(3);
  p.timeline->gotoFrameAndPause(30);
  EXPECT_FALSE(p.timeline->isPlaying());
  EXPECT_EQ(p.timeline->currentFrame(), 30);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(p.one()->position().y, 60, 0.01);
    EXPECT_EQ(p.two()->opacity(), 255);
    driver.step(20);
  }
  EXPECT_EQ(p.timeline->currentFrame(), 30);
}

// A timeline that is not playing must not write to its nodes, or it would undo what game code sets
// by hand. The three cases are the ways to be idle: not started, paused, and finished.
TEST_F(TimelineTest, HandMadeChangesSurviveWhileNotPlaying) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; they get the
    // timeline and the driver as arguments.
    void (*before)(Timeline&, tutu::testing::StageDriver&);
  };
  const Case kCases[] = {
      {"never played", [](Timeline&, tutu::testing::StageDriver&) {}},
      {"paused on a frame", [](Timeline& t, tutu::testing::StageDriver&) { t.gotoFrameAndPause(10); }},
      {"played to the end",
       [](Timeline& t, tutu::testing::StageDriver& d) {
         t.play("coming", false);
         // The animation ends after 30 steps, so 31 makes sure it has stopped before the nodes are
         // changed.
         d.step(31);
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Panel p = add();
    c.before(*p.timeline, driver);
    // These values differ from what the animation would write, so a single stray write shows up in
    // the checks after the 20 steps.
    p.one()->setPosition(5, 6);
    p.two()->setOpacity(40);
    p.two()->setVisible(false);
    driver.step(20);
    EXPECT_EQ(p.one()->position(), (Vec2{5, 6}));
    EXPECT_EQ(p.two()->opacity(), 40);
    EXPECT_FALSE(p.two()->isVisible());
    p.root->removeFromParent();
  }
}

// The second panel starts 15 steps late, so after 5 more the two are at frames 40 and 10. Shared
// state would pull them together, and resetting the second to frame 0 must not hold up the first,
// which goes on to 50.
TEST_F(TimelineTest, OneFileOnTwoNodesAnimatesEachOnItsOwn) {
  Panel first = add();
  Panel second = add();
  ASSERT_NE(first.timeline, second.timeline);
  first.timeline->play("coming", false);
  driver.step(15);
  second.timeline->play("coming", false);
  driver.step(5);
  EXPECT_EQ(first.timeline->currentFrame(), 40);
  EXPECT_EQ(second.timeline->currentFrame(), 10);
  EXPECT_NEAR(first.one()->position().y, 74.07f, 0.01);
  EXPECT_NEAR(second.one()->position().y, -12.59f, 0.01);
  second.timeline->gotoFrameAndPause(0);
  driver.step(5);
  EXPECT_NEAR(second.one()->position().y, -80, 0.01);
  EXPECT_EQ(first.timeline->currentFrame(), 50);
}

TEST_F(TimelineTest, AnUnknownAnimationChangesNothing) {
  Panel p = add();
  EXPECT_TRUE(p.timeline->hasAnimation("coming"));
  EXPECT_FALSE(p.timeline->hasAnimation("leaving"));
  // An unknown name must not start anything or apply a frame. The opacity of 128 below is the
  // layout's own value; frame 0 of "coming" would have made it 0.
  p.timeline->play("leaving", true);
  driver.step(5);
  EXPECT_FALSE(p.timeline->isPlaying());
  EXPECT_EQ(p.one()->position(), (Vec2{100, -80}));
  EXPECT_EQ(p.two()->opacity(), 128);
}

TEST_F(TimelineTest, ATrackedNodeRemovedMidPlayIsLeftAlone) {
  Panel p = add();
  p.timeline->play("coming", false);
  driver.step(3);
  // Takes the node away while a track still targets it. The other track must carry on: 3 + 10
  // steps are frame 26, and 255 * 26 / 30 = 221.
  p.one()->removeFromParent();
  driver.step(10);  // the sanitizer build catches any touch of the removed node
  EXPECT_FALSE(p.one());
  EXPECT_EQ(p.two()->opacity(), 221);  // frame 26 of the 30-frame fade in
}

// Tracks find their nodes once, but a tree that changes under a playing timeline is looked
// at again: the node that now holds the name is the one that moves.
TEST_F(TimelineTest, ANodeThatTakesOverATrackedNameMidPlayIsTheOneAnimated) {
  struct Case {
    const char* what;
    std::function<Node*(Node& buttons)> change;  // gives the node that now answers to "one"
  };
  const Case cases[] = {
      {"replaced",
       [](Node& buttons) {
         buttons.getChildByName("one")->removeFromParent();
         auto fresh = std::make_unique<Node>();
         fresh->setName("one");
         return buttons.addChild(std::move(fresh));
       }},
      {"renamed",
       [](Node& buttons) {
         buttons.getChildByName("one")->setName("gone");
         Node* two = buttons.getChildByName("two");
         two->setName("one");
         return two;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Panel p = add();
    p.timeline->play("coming", false);
    driver.step(3);
    Node* heir = c.change(*p.root->getChildByName("btns"));
    // Moves the heir off the animated path first, so that x 100 and y 60 at the end can only come
    // from the track.
    heir->setPosition(0, 0);
    // Null in the "replaced" case, where no node is called "gone"; the check on the old node is
    // then skipped.
    Node* renamedAway = p.root->findByPath("btns/gone");
    const float awayY = renamedAway ? renamedAway->position().y : 0;
    driver.step(12);  // frame 30 of the cubic-out rise: y is 60
    EXPECT_FLOAT_EQ(heir->position().x, 100);
    EXPECT_NEAR(heir->position().y, 60, 0.01);
    if (renamedAway) {
      EXPECT_EQ(renamedAway->position().y, awayY);  // no longer tracked
    }
    p.root->removeFromParent();
  }
}

TEST_F(TimelineTest, PlayAskedBeforeTheNodeRunsStartsWhenItDoes) {
  auto tree = stage::loadLayout("panel.csb.json");
  auto timeline = Timeline::load("panel.csb.json");
  ASSERT_TRUE(tree && timeline);
  // Kept before the timeline and the tree are moved away. Ownership changes hands but the objects
  // stay at the same address, so both raw pointers remain usable below.
  Timeline* t = timeline.get();
  t->play("coming", false);
  Node* root = tree.get();
  root->runAction(std::move(timeline));
  EXPECT_EQ(root->findByPath("btns/two")->opacity(), 0);  // shows frame 0 at once
  driver.step(5);                                         // not running yet: nothing moves
  EXPECT_EQ(t->currentFrame(), 0);
  // Joining the running scene starts the clock: the 5 steps before count for nothing, and the 5
  // after it lead to frame 10, not 20.
  scene_->addChild(std::move(tree));
  driver.step(5);
  EXPECT_EQ(t->currentFrame(), 10);
  EXPECT_EQ(root->findByPath("btns/two")->opacity(), 85);
}

// Each of these must give a null timeline and no exception, whether the file is absent, broken or
// just has no timeline in it.
TEST_F(TimelineTest, FilesWithoutAUsableTimelineGiveNothing) {
  constexpr const char* kNames[] = {
      "button.csb.json",  // a layout without a timeline
      "nowhere.csb.json",
      "bad/not_json.csb.json",
      "bad/timeline_wrong_value.csb.json",
      "bad/timeline_unknown_property.csb.json",
      "bad/timeline_zero_rate.csb.json",
      "bad/timeline_backwards.csb.json",
      "bad/timeline_unknown_ease.csb.json",
  };
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Timeline::load(name));
  }
}

}  // namespace
