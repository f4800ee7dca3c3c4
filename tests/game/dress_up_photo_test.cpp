// The dress-up's camera: the pulse that invites a photo, what the picture leaves out, and
// the saved preview staying on top.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/scene_base/photo_flow.h"
#include "stage/node/sprite.h"
#include "stage/particle/particle_system.h"
#include "tests/game/dress_up_play.h"

namespace tutu::testing {
namespace {

// Plays the dress-up's camera through DressUpVisit, with and without a banner, waiting for the bar
// to arrive before touching anything. One test puts an item on and samples the stars and the
// camera's scale. The other holds the camera down, checks what hides and comes back, then saves
// and checks the preview, the host message and the bar.
class DressUpPhoto : public ::testing::TestWithParam<int> {};

TEST_P(DressUpPhoto, AnItemOnMakesStarsShineAndTheCameraPulseUntilAPictureIsTaken) {
  DressUpVisit visit(GetParam());
  visit.game.advance(kBarReady);
  stage::Node* camera = visit.node("camera");
  auto* stars = dynamic_cast<stage::ParticleSystem*>(visit.node("shineStar"));
  EXPECT_FALSE(stars->isActive());
  // Item 6 is on the second page (5 to 8), so this may turn the page before tapping, then waits
  // 0.6 s for the flight.
  visit.wear(2, 6);
  EXPECT_TRUE(stars->isActive());
  // Both start outside the expected 1.0 to 1.1, so the first sample replaces them.
  float smallest = 10, largest = 0;
  for (int i = 0; i < 45; ++i) {
    visit.game.step();
    smallest = std::min(smallest, camera->scaleX());
    largest = std::max(largest, camera->scaleX());
  }
  EXPECT_NEAR(smallest, 1.0f, 0.02f);
  EXPECT_NEAR(largest, 1.1f, 0.02f);
}

TEST_P(DressUpPhoto, ThePictureLeavesOutTheBarAndTheControlsAndASaveKeepsThePreviewOnTop) {
  DressUpVisit visit(GetParam(), {.launch = false, .render = true});
  visit.game.advance(kBarReady);
  const char* hidden[] = {"touchSparkle", "girlBtns", "next", "home", "camera"};
  visit.game.touchBegin(visit.game.centreOf("camera"));
  for (const char* name : hidden) EXPECT_FALSE(visit.node(name)->isVisible()) << name;
  EXPECT_TRUE(visit.node("photoOverlay")->isVisible());
  for (int i = 0; i < 60 && visit.node("photoOverlay")->isVisible(); ++i) visit.game.step();
  visit.game.touchEnd({0, 0});
  for (const char* name : hidden) EXPECT_TRUE(visit.node(name)->isVisible()) << name;
  stage::Node* preview = visit.node("photoPreview");
  EXPECT_EQ(preview->position(), photo::previewShown);

  // The button's centre is taken in its own coordinates and converted to world ones, so the tap
  // lands wherever it is drawn.
  visit.game.tap(visit.node("photoSave")
                     ->convertToWorldSpace({visit.node("photoSave")->contentSize().width / 2,
                                            visit.node("photoSave")->contentSize().height / 2}));
  visit.game.advance(0.8);
  EXPECT_EQ(preview->localZOrder(), 5) << "the dress-up keeps its preview on top after a save";
  const auto names = visit.game.hostMessageNames();
  // Exactly one message, so a single tap must not save twice.
  EXPECT_EQ(std::count(names.begin(), names.end(), "savePhoto"), 1);
  // The save's touch went no further: the bar still answers as before.
  visit.chooseCategory(0);
  EXPECT_TRUE(visit.visible("itemsGrid"));
}

INSTANTIATE_TEST_SUITE_P(Banner, DressUpPhoto, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
