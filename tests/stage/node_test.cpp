// Nodes: 8-bit opacity, transforms and bounding boxes, lookup, order, and clean destruction.
#include <gtest/gtest.h>

#include "stage/action/actions.h"
#include "stage/action/composite.h"
#include "stage/director/director.h"
#include "stage/event/listeners.h"
#include "tests/support/stage_driver.h"

using namespace stage;
using tutu::testing::StageDriver;

namespace {

// The caller owns the node until addChild takes it. The tests then keep the raw pointer addChild
// returns, good only while the parent holds the child.
std::unique_ptr<Node> named(const char* name, Size size = {}) {
  auto n = std::make_unique<Node>();
  n->setName(name);
  n->setContentSize(size);
  return n;
}

TEST(Node, OpacityWrapsLikeAnEightBitValue) {
  StageDriver driver;
  Node n;
  n.setOpacity(255);
  // 255 + 1 is 256, of which the low eight bits are 0. In the same way -1 below becomes 255, and
  // 300 becomes 300 - 256 = 44. Nothing is clamped to the ends of the range.
  n.setOpacity(n.opacity() + 1);
  EXPECT_EQ(n.opacity(), 0);
  n.setOpacity(-1);
  EXPECT_EQ(n.opacity(), 255);
  n.setOpacity(300);
  EXPECT_EQ(n.opacity(), 44);
}

TEST(Node, BoundingBoxIsTheContentThroughTheParentTransform) {
  StageDriver driver;
  Node n;
  n.setContentSize({100, 50});
  n.setAnchorPoint({0.5f, 0.5f});
  n.setPosition(200, 100);
  n.setScale(2, 0.5f);
  // The content is 200 x 25 after scaling, with its middle on (200, 100), so the lower left corner
  // is (200 - 100, 100 - 12.5).
  EXPECT_EQ(n.boundingBox(), (Rect{{100, 87.5f}, {200, 25}}));
  n.setScale(1);
  n.setRotation(90);
  // A quarter turn swaps the sides: 50 across and 100 up, still about (200, 100), which puts the
  // corner at (175, 50). The box must be worked out anew after each setter.
  const Rect r = n.boundingBox();
  EXPECT_NEAR(r.minX(), 175, 1e-3);
  EXPECT_NEAR(r.minY(), 50, 1e-3);
  EXPECT_NEAR(r.size.width, 50, 1e-3);
  EXPECT_NEAR(r.size.height, 100, 1e-3);
}

TEST(Node, ClockwiseRotationAndWorldSpace) {
  StageDriver driver;
  Node parent;
  parent.setPosition(100, 100);
  parent.setRotation(90);
  Node* child = parent.addChild(named("c"));
  child->setPosition(10, 0);
  // The child's origin is (10, 0) in its parent. Turned, that is (0, -10), and the parent's
  // position added makes it (100, 90). Converting back must undo both steps.
  const Vec2 w = child->convertToWorldSpace({0, 0});
  EXPECT_NEAR(w.x, 100, 1e-3);  // a quarter turn clockwise takes +x to -y
  EXPECT_NEAR(w.y, 90, 1e-3);
  const Vec2 back = child->convertToNodeSpace(w);
  EXPECT_NEAR(back.x, 0, 1e-3);
  EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST(Node, LayerScalesAroundItsAnchor) {
  StageDriver driver;
  Layer layer;
  layer.setScaleY(0.5f);
  // Halved about y = 320, the point at 640 comes to 320 + 320 / 2 = 480. The middle anchor serves
  // as pivot only and does not shift the layer down by half its height.
  EXPECT_NEAR(layer.convertToWorldSpace({0, 640}).y, 480, 1e-3);  // centre pivot
  layer.setAnchorPoint({0, 0});
  EXPECT_NEAR(layer.convertToWorldSpace({0, 640}).y, 320, 1e-3);  // bottom edge stays put
  EXPECT_NEAR(layer.convertToWorldSpace({0, 0}).y, 0, 1e-3);
}

TEST(Node, FindsChildrenByNameAndPath) {
  StageDriver driver;
  Node root;
  Node* centre = root.addChild(named("centreBone"));
  Node* face = centre->addChild(named("faceBone"));
  Node* part = face->addChild(named("facePartBone"));
  Node* foam = part->addChild(named("foam"));
  EXPECT_EQ(root.findByPath("centreBone/faceBone/facePartBone/foam"), foam);
  EXPECT_EQ(root.findByPath("centreBone/nose"), nullptr);
  EXPECT_EQ(root.findDescendant("foam"), foam);
  // Only direct children are looked at here, while findDescendant above goes down the whole tree.
  EXPECT_EQ(root.getChildByName("faceBone"), nullptr);
}

TEST(Node, ChildrenOrderByLocalZThenArrival) {
  StageDriver driver;
  Node root;
  Node* a = root.addChild(named("a"), 2);
  Node* b = root.addChild(named("b"), -1);
  Node* c = root.addChild(named("c"), 2);
  Node* d = root.addChild(named("d"), 0);
  std::vector<Node*> order;
  for (const auto& k : root.children()) order.push_back(k.get());
  // Both a and c have z 2, so the one added first comes first. Raising a to 5 afterwards must move
  // it behind c in the same list.
  EXPECT_EQ(order, (std::vector<Node*>{b, d, a, c}));
  a->setLocalZOrder(5);
  EXPECT_EQ(root.children().back().get(), a);
}

// A node handed over a second time while its parent still owns it stays with that parent,
// alive, instead of being freed under it.
TEST(Node, ANodeThatAlreadyHasAParentStaysWithIt) {
  StageDriver driver;
  Node first;
  Node second;
  Node* child = first.addChild(named("child"));
  // This second unique_ptr claims a node that `first` already owns. The refusal has to let go of
  // the pointer without deleting it, or the checks on `child` below would read freed memory.
  EXPECT_EQ(second.addChild(std::unique_ptr<Node>(child)), nullptr);
  EXPECT_EQ(second.add(std::unique_ptr<Node>(child)), nullptr);
  EXPECT_EQ(second.addChild(nullptr), nullptr);
  EXPECT_TRUE(second.children().empty());
  EXPECT_EQ(child->parent(), &first);
  EXPECT_EQ(first.getChildByName("child"), child);
}

TEST(Node, RunningStateFollowsTheScene) {
  StageDriver driver;
  auto scene = std::make_unique<Scene>();
  Node* child = scene->addChild(named("child"));
  EXPECT_FALSE(child->isRunning());
  director().runWithScene(std::move(scene));
  EXPECT_TRUE(child->isRunning());
  Node* late = director().runningScene()->addChild(named("late"));
  EXPECT_TRUE(late->isRunning());
  // Ownership comes back to the test here, so the node is still alive to be asked whether it
  // stopped.
  auto released = director().runningScene()->releaseChild(late);
  EXPECT_FALSE(released->isRunning());
}

TEST(Node, DestroyingANodeStopsItsActionsSchedulesAndListeners) {
  StageDriver driver;
  auto scene = std::make_unique<Scene>();
  Node* doomed = scene->addChild(named("doomed"));
  director().runWithScene(std::move(scene));
  int ticks = 0;
  // The action, the schedule and the listener all raise the same counter, so one of them left
  // behind is enough to change it after the removal.
  doomed->runAction(
      RepeatForever::create(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { ++ticks; }))));
  doomed->schedule([&](float) { ++ticks; }, "tick", 0.1f);
  auto listener = std::make_shared<TouchListener>();
  listener->onBegan = [&](const Touch&) { return ++ticks > 0; };
  director().eventDispatcher().addListener(listener, doomed);
  driver.advance(0.5);
  // Without ticks before the removal, silence after it would prove nothing.
  ASSERT_GT(ticks, 0);
  doomed->removeFromParent();
  const int before = ticks;
  driver.advance(1);
  director().eventDispatcher().touchBegan(0, {1, 1});
  EXPECT_EQ(ticks, before);
  EXPECT_FALSE(listener->isRegistered());
}

}  // namespace
