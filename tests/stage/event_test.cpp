// Touch and key delivery: priority by draw order, swallowing, claiming, safe changes.
#include <gtest/gtest.h>

#include <functional>

#include "stage/director/director.h"
#include "tests/support/stage_driver.h"

using namespace stage;
using tutu::testing::StageDriver;

namespace {

// Each test gets a fresh driver with a scene already running, and the listeners append to one
// shared log, so a single comparison checks both who heard a touch and in what order. The director
// owns the scene once SetUp has handed it over; the pointer kept here is only for adding nodes to
// it.
struct Events : ::testing::Test {
  StageDriver driver;
  std::vector<std::string> log;
  Scene* scene = nullptr;

  void SetUp() override {
    auto s = std::make_unique<Scene>();
    scene = s.get();
    director().runWithScene(std::move(s));
  }
  EventDispatcher& events() { return director().eventDispatcher(); }

  // Claiming is simply what onBegan returns, and swallowing is a flag on the listener, so the
  // tests can vary the two separately. The lambdas copy the name and the claim because they run
  // long after this call has returned. No handler is set for a cancelled touch, which the cancel
  // test relies on.
  std::shared_ptr<TouchListener> listen(const std::string& who, bool claims, bool swallow) {
    auto l = std::make_shared<TouchListener>();
    l->swallowTouches = swallow;
    l->onBegan = [this, who, claims](const Touch&) {
      log.push_back(who + " began");
      return claims;
    };
    l->onMoved = [this, who](const Touch&) { log.push_back(who + " moved"); };
    l->onEnded = [this, who](const Touch&) { log.push_back(who + " ended"); };
    return l;
  }
  Node* nodeAt(int z) { return scene->addChild(std::make_unique<Node>(), z); }
};

TEST_F(Events, AFrontNodeThatClaimsHidesTheTouchFromTheOneBehind) {
  events().addListener(listen("back", true, true), nodeAt(0));
  events().addListener(listen("front", true, true), nodeAt(1));
  events().touchBegan(0, {1, 1});
  events().touchMoved(0, {2, 2});
  events().touchEnded(0, {2, 2});
  EXPECT_EQ(log, (std::vector<std::string>{"front began", "front moved", "front ended"}));
}

// Swallowing is switched on for the front listener, yet it has no effect without a claim. The move
// then goes to the back listener alone, the only one that returned true.
TEST_F(Events, AFrontNodeThatDoesNotClaimLetsItThrough) {
  events().addListener(listen("back", true, true), nodeAt(0));
  events().addListener(listen("front", false, true), nodeAt(1));
  events().touchBegan(0, {1, 1});
  events().touchMoved(0, {2, 2});
  EXPECT_EQ(log, (std::vector<std::string>{"front began", "back began", "back moved"}));
}

// The listeners are added in the order node, late, early, so the expected log cannot come from the
// order of adding. None of them swallows, otherwise the first to claim would end the list.
TEST_F(Events, FixedPrioritiesBracketTheNodeListeners) {
  events().addListener(listen("node", true, false), nodeAt(0));
  events().addListenerFixed(listen("late", true, false), 5);
  events().addListenerFixed(listen("early", true, false), -5);
  events().touchBegan(0, {1, 1});
  EXPECT_EQ(log, (std::vector<std::string>{"early began", "node began", "late began"}));
}

TEST_F(Events, CancelledIsDeliveredWhereEndedWouldBe) {
  events().addListener(listen("a", true, true), nodeAt(0));
  events().touchBegan(0, {1, 1});
  events().touchCancelled(0, {1, 1});
  events().touchMoved(0, {3, 3});  // the touch is over: nothing more arrives
  EXPECT_EQ(log, (std::vector<std::string>{"a began", "a ended"}));
}

// However a touch goes, its claims go with it: the next touch under the same id reaches
// only those who claim that one.
TEST_F(Events, AClaimEndsWithItsTouchEvenWhenTheEndIsNotHeard) {
  struct Case {
    const char* how;
    std::function<void(Events&, Node* claimant)> endTouch;
  };
  // In each way of ending, the picky listener claims the touch but never hears it end. What is
  // checked afterwards is that its claim is gone all the same.
  const Case cases[] = {
      {"ended while events are off",
       [](Events& t, Node*) {
         t.events().setEnabled(false);
         t.events().touchEnded(0, {1, 1});
         t.events().setEnabled(true);
       }},
      {"cancelled while events are off",
       [](Events& t, Node*) {
         t.events().setEnabled(false);
         t.events().touchCancelled(0, {1, 1});
         t.events().setEnabled(true);
       }},
      {"ended after a swallowing claimant came in front",
       [](Events& t, Node* claimant) {
         // This drops the claimant from 1 to -1, below the node at 0. That node's listener has
         // claimed the touch too and swallows, so the end stops there.
         claimant->setLocalZOrder(-1);
         t.events().touchEnded(0, {1, 1});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Nodes from earlier rounds stay in the scene, so their listeners have to go or they would
    // write to this round's log.
    events().removeAllEventListeners();
    // Captured by reference, so the same listener can claim the first touch and refuse the second.
    bool claims = true;
    auto picky = listen("picky", true, false);
    picky->onBegan = [&](const Touch&) {
      log.push_back("picky began");
      return claims;
    };
    Node* pickyNode = nodeAt(1);
    events().addListener(picky, pickyNode);
    events().addListener(listen("behind", true, true), nodeAt(0));
    events().touchBegan(0, {1, 1});
    c.endTouch(*this, pickyNode);
    // Only the reordering case needs this: the picky node must be in front again to be asked
    // first.
    pickyNode->setLocalZOrder(1);

    log.clear();
    claims = false;
    events().touchBegan(0, {5, 5});
    // A claim left over from the first touch would show up here as an extra "picky moved".
    events().touchMoved(0, {6, 6});
    events().touchEnded(0, {6, 6});
    EXPECT_EQ(log, (std::vector<std::string>{"picky began", "behind began", "behind moved", "behind ended"}));
    log.clear();
  }
}

TEST_F(Events, ListenersMayBeRemovedOrAddedWhileATouchIsDelivered) {
  auto second = listen("second", true, false);
  auto first = listen("first", true, false);
  // The listener at the front removes everything, itself included, and adds another in the middle
  // of the delivery. The one behind is then skipped, the new one does not join a touch already
  // under way, and the end of the touch is heard by nobody.
  first->onBegan = [&](const Touch&) {
    log.push_back("first began");
    events().removeAllEventListeners();
    events().addListenerFixed(listen("new", true, false), 1);
    return true;
  };
  events().addListener(second, nodeAt(0));
  events().addListener(first, nodeAt(1));
  events().touchBegan(0, {1, 1});
  events().touchEnded(0, {1, 1});
  EXPECT_EQ(log, (std::vector<std::string>{"first began"}));
  EXPECT_EQ(events().listenerCount(), 1u);
}

TEST_F(Events, ListenersOfNodesOffStageHearNothing) {
  Node* n = nodeAt(0);
  events().addListener(listen("off", true, true), n);
  // Holding on to the released node keeps it alive, so the silence comes from its being off the
  // stage and not from its destruction.
  auto held = scene->releaseChild(n);
  events().touchBegan(0, {1, 1});
  EXPECT_TRUE(log.empty());
}

TEST_F(Events, TheBackKeyReachesKeyListeners) {
  auto keys = std::make_shared<KeyListener>();
  keys->onReleased = [&](Key k) { log.push_back(k == Key::Back ? "back" : "other"); };
  events().addListenerFixed(keys, 1);
  driver.back();
  EXPECT_EQ(log, (std::vector<std::string>{"back"}));
}

// Listeners are kept by node: removing many nodes' listeners, one at a time, leaves the rest
// in their order and hearing touches.
TEST_F(Events, RemovingManyNodesListenersKeepsTheOthersInOrder) {
  constexpr int kNodes = 30;
  std::vector<Node*> nodes;
  for (int i = 0; i < kNodes; ++i) {
    nodes.push_back(nodeAt(i));
    events().addListener(listen("n" + std::to_string(i), false, false), nodes[i]);
  }
  auto keep = listen("fixed", false, false);
  events().addListenerFixed(keep, 5);
  for (int i = 0; i < kNodes; ++i)
    if (i % 4 != 0) nodes[i]->removeFromParent();
  driver.step();  // the removed nodes are destroyed at the frame's end
  // Nodes 0, 4, 8 and so on up to 28 stay, which makes 8, and the fixed listener is the ninth.
  EXPECT_EQ(events().listenerCount(), 9u);
  events().touchBegan(0, {1, 1});
  std::vector<std::string> expected;
  // A higher z is asked first, so the expected names run from n28 down to n0, with the fixed
  // listener of priority 5 after them.
  for (int i = kNodes - 1; i >= 0; --i)
    if (i % 4 == 0) expected.push_back("n" + std::to_string(i) + " began");
  expected.push_back("fixed began");
  EXPECT_EQ(log, expected);
}

}  // namespace
