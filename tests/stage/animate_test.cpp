// Frame animations: numbered picture lists and a sprite showing each picture on its frame.
#include "stage/action/animate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/action/composite.h"
#include "stage/node/sprite.h"
#include "tests/support/render_fixture.h"

namespace {

using stage::Animate;
using stage::framesFromPattern;

TEST(FramesFromPattern, NumbersPicturesInEitherOrder) {
  struct Case {
    int count;
    bool reverse;
    std::vector<std::string> expectedEnds;  // first and last, or nothing
  };
  const Case kCases[] = {
      {23, false, {"clap/0.png", "clap/22.png"}},
      {23, true, {"clap/22.png", "clap/0.png"}},
      {1, true, {"clap/0.png", "clap/0.png"}},
      {0, false, {}},
      {-4, false, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.count) + (c.reverse ? " reversed" : ""));
    const stage::Animation a = framesFromPattern("clap/", c.count, 0.05, c.reverse);
    if (c.expectedEnds.empty()) {
      EXPECT_TRUE(a.pictures.empty());
      continue;
    }
    ASSERT_EQ(a.pictures.size(), static_cast<std::size_t>(c.count));
    EXPECT_EQ(a.pictures.front(), c.expectedEnds[0]);
    EXPECT_EQ(a.pictures.back(), c.expectedEnds[1]);
    EXPECT_DOUBLE_EQ(a.secondsPerFrame, 0.05);
  }
  const auto forward = framesFromPattern("clap/", 23, 0.05, false).pictures;
  const auto backward = framesFromPattern("clap/", 23, 0.05, true).pictures;
  EXPECT_TRUE(std::equal(forward.begin(), forward.end(), backward.rbegin()));
  EXPECT_EQ(forward[10], "clap/10.png");
}

class AnimateTest : public tutu::testing::RenderFixture {
 protected:
  AnimateTest() {
    for (int i = 0; i < 23; ++i) writePicture("clap/" + std::to_string(i) + ".png", 10 + i, 10, stage::Color::white());
    sprite = scene().add(stage::Sprite::create("clap/0.png"));
  }
  stage::Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, EachPictureShowsOnItsFrame) {
  struct Case {
    const char* name;
    bool reverse;
    unsigned loops;
    std::vector<std::pair<int, int>> stepsToPicture;  // three 1/30 s steps per picture
  };
  const Case kCases[] = {
      {"forward", false, 1, {{1, 0}, {2, 0}, {3, 1}, {6, 2}, {35, 11}, {66, 22}, {69, 22}, {90, 22}}},
      {"reversed", true, 1, {{1, 22}, {3, 21}, {66, 0}, {90, 0}}},
      {"twice", false, 2, {{68, 22}, {69, 0}, {72, 1}, {137, 22}, {150, 22}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    sprite->setPicture("clap/5.png");
    stage::Animation animation = framesFromPattern("clap/", 23, 0.1, c.reverse);
    animation.loops = c.loops;
    sprite->runAction(Animate::create(std::move(animation)));
    int stepped = 0;
    for (const auto& [steps, picture] : c.stepsToPicture) {
      driver.step(steps - stepped);
      stepped = steps;
      const std::string expected = "clap/" + std::to_string(picture) + ".png";
      EXPECT_EQ(sprite->picture(), expected) << "after " << steps << " steps";
      EXPECT_EQ(sprite->contentSize().width, 10 + picture) << "the size follows the picture";
    }
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u) << "done after pictures * seconds * loops";
  }
}

TEST_F(AnimateTest, RepeatsUnderRepeat) {
  auto animate = Animate::create(framesFromPattern("clap/", 3, 0.1, false));
  EXPECT_DOUBLE_EQ(animate->duration(), 0.3);
  sprite->runAction(stage::Repeat::create(std::move(animate), 2));
  driver.step(10);  // 0.33 s: the second round's first picture
  EXPECT_EQ(sprite->picture(), "clap/0.png");
  driver.step(3);
  EXPECT_EQ(sprite->picture(), "clap/1.png");
  driver.step(10);
  EXPECT_EQ(sprite->picture(), "clap/2.png");
}

}  // namespace
