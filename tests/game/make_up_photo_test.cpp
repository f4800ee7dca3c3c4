// The make-up's camera: the picture leaves out the controls, the sparkle and the category
// buttons, and everything is back once it is taken.
#include <gtest/gtest.h>

#include "tests/game/make_up_play.h"

namespace tutu::testing {
namespace {

class MakeUpPhoto : public ::testing::TestWithParam<int> {};

// Drawn: the node and everything above it is visible.
bool drawn(const stage::Node* n) {
  for (; n; n = n->parent())
    if (!n->isVisible()) return false;
  return true;
}

TEST_P(MakeUpPhoto, ThePictureLeavesOutControlsSparkleAndCategoryButtons) {
  MakeUpVisit visit{GetParam(), {.launch = false, .render = true}};
  visit.wake();
  visit.choose(kBlush, 2);
  const char* hidden[] = {"touchSparkle", "girlBtns", "next", "home", "camera", "soundButton"};

  visit.game.touchBegin(visit.game.centreOf("camera"));
  for (const char* name : hidden) EXPECT_FALSE(drawn(visit.node(name))) << name;
  EXPECT_TRUE(visit.visible("photoOverlay"));
  EXPECT_FLOAT_EQ(visit.makeUp().scaleY(), 1.0f) << "the picture is taken squashed under the banner";
  for (int i = 0; i < 60 && visit.visible("photoOverlay"); ++i) visit.game.step();
  visit.game.touchEnd({0, 0});
  for (const char* name : hidden) EXPECT_TRUE(drawn(visit.node(name))) << name;
  EXPECT_EQ(visit.node("photoPreview")->position(), photo::previewShown);
  EXPECT_FLOAT_EQ(visit.makeUp().scaleY(), GetParam() ? 0.9f : 1.0f);
  EXPECT_TRUE(visit.makeUp().isToolEnabled(make_up::Mode::Blush)) << "the photo disarmed the puff";
  EXPECT_EQ(visit.played("sounds/camera.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(Banner, MakeUpPhoto, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
