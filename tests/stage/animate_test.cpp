// Frame animations: numbered picture lists and a sprite showing each picture on its frame.
#include "stage/action/animate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/action/composite.h"
#include "stage/node/sprite.h"
#include "stage/resource/texture_cache.h"
#include "tests/support/render_fixture.h"

namespace {

using stage::Animate;
using stage::framesFromPattern;

// Checks frame animations from the list of numbered pictures up to what the renderer is handed.
// First the list itself is built forward and reversed; then a sprite plays such lists while the
// driver steps 1/30 s at a time, so a picture of 0.1 s lasts three steps. The last test puts a spy
// between the director and the real renderer to see which picture is prepared ahead of its turn.
// The picture files are written by the tests, with sizes chosen for what each has to tell apart.
TEST(FramesFromPattern, NumbersPicturesInEitherOrder) {
  struct Case {
    int count;
    bool reverse;
    std::vector<std::string> expectedEnds;  // first and last, or nothing
  };
  // A count of 23 gives the numbers 0 to 22. One picture reads the same both ways, and a count of
  // zero or less gives an empty list instead of failing.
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
  // The first and last names alone would not show a mix-up in the middle, so the whole list is
  // compared with the other one read backwards.
  EXPECT_TRUE(std::equal(forward.begin(), forward.end(), backward.rbegin()));
  // Numbers are written without leading zeros and ordered as numbers; sorted as text, "10" would
  // come before "2".
  EXPECT_EQ(forward[10], "clap/10.png");
}

class AnimateTest : public tutu::testing::RenderFixture {
 protected:
  AnimateTest() {
    // Each picture is one pixel wider than the one before, so the sprite's width alone tells which
    // one it has taken its size from.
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
    // Steps are counted from the start of the action, not from the previous entry.
    std::vector<std::pair<int, int>> stepsToPicture;  // three 1/30 s steps per picture
  };
  // The picture is steps / 3 rounded down: 35 steps give 11. One loop ends at 69 steps and stays
  // on its last picture; with two loops step 69 is already picture 0 again, and 137 gives (137 -
  // 69) / 3, which is 22.
  const Case kCases[] = {
      {"forward", false, 1, {{1, 0}, {2, 0}, {3, 1}, {6, 2}, {35, 11}, {66, 22}, {69, 22}, {90, 22}}},
      {"reversed", true, 1, {{1, 22}, {3, 21}, {66, 0}, {90, 0}}},
      {"twice", false, 2, {{68, 22}, {69, 0}, {72, 1}, {137, 22}, {150, 22}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Starts from a picture that no case expects first. The forward run leaves the sprite on 22,
    // which is also where the reversed run begins, so without this an action that did nothing
    // would pass that check.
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
    // 23 pictures of 0.1 s are 69 steps, or 138 for two loops; the last entries, 90 and 150, lie
    // beyond that.
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u) << "done after pictures * seconds * loops";
  }
}

TEST_F(AnimateTest, RepeatsUnderRepeat) {
  auto animate = Animate::create(framesFromPattern("clap/", 3, 0.1, false));
  EXPECT_DOUBLE_EQ(animate->duration(), 0.3);
  sprite->runAction(stage::Repeat::create(std::move(animate), 2));
  driver.step(10);  // 0.33 s: the second round's first picture
  EXPECT_EQ(sprite->picture(), "clap/0.png");
  // 13 steps are 0.43 s, so 0.13 s into the second round: picture 1. After 23 steps both rounds
  // are over and the last picture stays.
  driver.step(3);
  EXPECT_EQ(sprite->picture(), "clap/1.png");
  driver.step(10);
  EXPECT_EQ(sprite->picture(), "clap/2.png");
}

// Passes the frame on to the real renderer and notes which pictures were readied, and where.
class PrepareSpy : public stage::Renderer {
 public:
  explicit PrepareSpy(stage::Renderer& real) : real_(real) {}
  int pixelWidth() const override { return real_.pixelWidth(); }
  int pixelHeight() const override { return real_.pixelHeight(); }
  // Both lists start afresh with each frame, so after several steps they hold the last frame only.
  void beginFrame(stage::Color c) override {
    drawn.clear();
    readied.clear();
    real_.beginFrame(c);
  }
  void drawTriangles(const stage::Texture* t, const stage::Vertex* v, int vn, const int* i, int in,
                     stage::Blend b) override {
    // Vertices 0 and 2 are enough to compare the place and size of two quads. This reads v[2], so
    // a call with fewer than three vertices must not come here.
    drawn.push_back({t, v[0].x, v[0].y, v[2].x, v[2].y});
    real_.drawTriangles(t, v, vn, i, in, b);
  }
  void prepare(const stage::Texture* t, const stage::Vertex* v, int vn, const int* i, int in) override {
    readied.push_back({t, v[0].x, v[0].y, v[2].x, v[2].y});
    real_.prepare(t, v, vn, i, in);
  }
  bool readPixels(stage::Image& out) override { return real_.readPixels(out); }
  void endFrame() override { real_.endFrame(); }

  struct Quad {
    const stage::Texture* texture;
    float x0, y0, x2, y2;
    bool operator==(const Quad&) const = default;
  };
  std::vector<Quad> drawn, readied;

 private:
  // Only borrowed: the real renderer has to outlive the spy.
  stage::Renderer& real_;
};

// A frame animation drawn scaled: each frame's picture is readied where it will be drawn
// while the one before it shows, so swapping pictures makes nothing on the spot.
TEST_F(AnimateTest, ReadiesTheNextPictureWhereItWillBeDrawn) {
  // All three pictures have the same size, so the quad prepared for the next one must equal the
  // quad now drawn.
  for (int i = 0; i < 3; ++i) writePicture("wave/" + std::to_string(i) + ".png", 40, 20, stage::Color::white());
  stage::Sprite* wave = scene().add(stage::Sprite::create("wave/0.png"));
  wave->setPosition({200, 150});
  wave->setScale(1.5f);
  // Hides the fixture's own sprite; otherwise each frame would hold a second drawn quad.
  sprite->setVisible(false);
  PrepareSpy spy(*renderer);
  stage::director().setRenderer(&spy);
  wave->runAction(stage::Repeat::create(Animate::create(framesFromPattern("wave/", 3, 0.1, false)), 2));
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE("picture " + std::to_string(frame));
    // Steps 1, 4 and 7 each fall inside a picture's three steps, away from the moment of change.
    driver.step(frame == 0 ? 1 : 3);
    ASSERT_EQ(wave->picture(), "wave/" + std::to_string(frame) + ".png");
    ASSERT_EQ(spy.drawn.size(), 1u);
    // After picture 2 comes picture 0 of the second round, so the look ahead must also work across
    // the repeat. Textures are compared by pointer, which relies on the cache giving out the same
    // one for the same name.
    const auto next = stage::textures().load("wave/" + std::to_string((frame + 1) % 3) + ".png");
    ASSERT_EQ(spy.readied.size(), 1u);
    PrepareSpy::Quad expected = spy.drawn[0];
    expected.texture = next.get();
    EXPECT_EQ(spy.readied[0], expected);
  }
  // The spy is a local variable, so the director gets the real renderer back before the spy goes
  // away.
  stage::director().setRenderer(renderer.get());
}

}  // namespace
