// The director: first scene, fades between scenes, pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "stage/action/actions.h"
#include "stage/director/director.h"
#include "tests/support/stage_driver.h"

using namespace stage;
using tutu::testing::StageDriver;

namespace {

// A scene that writes down when its life-cycle hooks run, in frames.
struct Journal {
  std::vector<std::string> lines;
};

class JournalScene : public Scene {
 public:
  JournalScene(std::string name, Journal& j) : name_(std::move(name)), journal_(j) {}
  ~JournalScene() override { note("destroyed"); }
  void onEnter() override {
    Scene::onEnter();
    note("enter");
  }
  void onEnterTransitionDidFinish() override {
    Scene::onEnterTransitionDidFinish();
    note("finished");
  }
  void onExit() override {
    Scene::onExit();
    note("exit");
  }

 private:
  void note(const char* what) {
    journal_.lines.push_back(name_ + " " + what + " @" + std::to_string(director().frameCount()));
  }
  std::string name_;
  Journal& journal_;
};

TEST(Director, FirstSceneEntersAndFinishesAtOnce) {
  Journal j;  // outlives the driver, which destroys the scenes that write to it
  StageDriver driver;
  director().runWithScene(std::make_unique<JournalScene>("a", j));
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a enter @0", "a finished @0"}));
}

TEST(Director, FadeEntersTheNewSceneAtItsStartAndFinishesAfterHalfASecond) {
  Journal j;  // outlives the driver, which destroys the scenes that write to it
  StageDriver driver;
  director().runWithScene(std::make_unique<JournalScene>("a", j));
  int touches = 0;
  auto listener = std::make_shared<TouchListener>();
  listener->onBegan = [&](const Touch&) { return ++touches > 0; };
  director().eventDispatcher().addListenerFixed(listener, -1);

  driver.step(3);
  j.lines.clear();
  director().replaceScene(std::make_unique<JournalScene>("b", j), 0.5);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"b enter @3"}));
  for (int i = 0; i < 14; ++i) {
    driver.step();
    director().eventDispatcher().touchBegan(0, {10, 10});
    director().eventDispatcher().touchEnded(0, {10, 10});
  }
  EXPECT_EQ(touches, 0);  // refused for the whole fade
  EXPECT_EQ(j.lines.size(), 1u);
  driver.step();  // the fifteenth frame: 0.5 s
  // The old scene's memory goes at the end of the frame that retired it.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"b enter @3", "a exit @18", "b finished @18", "a destroyed @18"}));
  director().eventDispatcher().touchBegan(0, {10, 10});
  EXPECT_EQ(touches, 1);
}

// Where pictures decode between frames, the fade waits in the dark for them: asked at the
// darkest moment only, it holds there while they are coming, never for more than a second,
// and the game stands still meanwhile, so it then goes on exactly as without the wait.
TEST(Director, AFadeHeldForPicturesWaitsInTheDarkWithTheGameStandingStill) {
  struct Case {
    int picturesComeAfter;  // asks answered "still waiting"
    int stepsHeld;
    int asks;  // once past the second, it is no longer asked
  };
  for (const Case c : {Case{0, 0, 1}, Case{6, 6, 7}, Case{1000, 31, 31}}) {
    SCOPED_TRACE(c.picturesComeAfter);
    Journal j;  // outlives the driver, which destroys the scenes that write to it
    StageDriver driver;
    director().runWithScene(std::make_unique<JournalScene>("a", j));
    int asked = 0;
    std::vector<std::uint64_t> askedAt;
    director().setFadeHold([&] {
      askedAt.push_back(director().frameCount());
      return asked++ < c.picturesComeAfter;
    });
    driver.step(3);
    director().replaceScene(std::make_unique<JournalScene>("b", j), 0.5);
    int steps = 0;
    while (std::find(j.lines.begin(), j.lines.end(), "b finished @18") == j.lines.end() && steps < 100) {
      driver.step();
      ++steps;
    }
    EXPECT_EQ(steps, 15 + c.stepsHeld);
    // Every ask came at the step that would have shown the new scene first, which then did.
    EXPECT_EQ(askedAt, std::vector<std::uint64_t>(static_cast<std::size_t>(c.asks), 3u + 7u));
  }
}

TEST(Director, AChangeAskedForDuringAFrameHappensAtItsEnd) {
  Journal j;  // outlives the driver, which destroys the scenes that write to it
  StageDriver driver;
  director().runWithScene(std::make_unique<JournalScene>("a", j));
  director().runningScene()->runAction(CallFunc::create([&] {
    director().replaceScene(std::make_unique<JournalScene>("b", j), 0);
    j.lines.push_back("asked");
  }));
  driver.step();
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a enter @0", "a finished @0", "asked", "a exit @1", "b enter @1",
                                               "b finished @1", "a destroyed @1"}));
}

TEST(Director, PauseStopsTime) {
  StageDriver driver;
  auto scene = std::make_unique<Scene>();
  Node* n = scene->add(std::make_unique<Node>());
  director().runWithScene(std::move(scene));
  n->runAction(MoveBy::create(1, {30, 0}));
  driver.advance(0.5);
  director().pause();
  driver.advance(5);
  EXPECT_NEAR(n->position().x, 15, 1e-3);
  EXPECT_NEAR(director().elapsed(), 0.5, 1e-6);
  director().resume();
  driver.advance(0.5);
  EXPECT_NEAR(n->position().x, 30, 1e-3);
}

TEST(Director, WorkPostedFromAnotherThreadRunsBetweenFrames) {
  StageDriver driver;
  director().runWithScene(std::make_unique<Scene>());
  std::vector<int> seen;
  std::thread t([&] {
    for (int i = 0; i < 3; ++i) director().mainQueue().post([&seen, i] { seen.push_back(i); });
  });
  t.join();
  EXPECT_TRUE(seen.empty());
  driver.step();
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST(View, ExactFitScalesEachAxisOnItsOwn) {
  View v;
  v.setFrameSize({1620, 1080});
  EXPECT_FLOAT_EQ(v.scaleX(), 1.6875f);
  EXPECT_FLOAT_EQ(v.scaleY(), 1.6875f);
  v.setFrameSize({1920, 1080});
  EXPECT_FLOAT_EQ(v.scaleX(), 2.0f);
  EXPECT_FLOAT_EQ(v.scaleY(), 1.6875f);
  const Vec2 centre = v.designToPixels().apply({480, 320});
  EXPECT_FLOAT_EQ(centre.x, 960);
  EXPECT_FLOAT_EQ(centre.y, 540);
  EXPECT_EQ(v.pixelsToDesign({0, 1080}), Vec2(0, 0));
}

}  // namespace
