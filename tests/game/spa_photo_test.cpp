// The spa's camera: what the picture leaves out, and the saved preview going to the back.
#include <gtest/gtest.h>

#include "stage/node/sprite.h"
#include "tests/game/spa_play.h"

namespace tutu::testing {
namespace {

TEST(SpaPhoto, ThePictureLeavesOutSparkleStarsAndStepBarAndASaveSendsThePreviewBack) {
  // Rendering is on because the camera's capture needs drawn frames.
  SpaVisit visit{{.launch = false, .render = true}};
  visit.game.advance(kIntro);
  const char* hidden[] = {"touchSparkle", "shineStars", "btns", "next", "home", "camera"};

  // Only the touch's beginning is sent, with no frame stepped, because the nodes must already be
  // hidden before the next frame is drawn for the picture.
  visit.game.touchBegin(visit.game.centreOf("camera"));
  for (const char* name : hidden) EXPECT_FALSE(visit.node(name)->isVisible()) << name;
  EXPECT_TRUE(visit.node("photoOverlay")->isVisible());
  // The overlay's disappearance marks the end of the capture. The limit of 60 frames turns a
  // capture that never ends into failed expectations instead of a hang.
  for (int i = 0; i < 60 && visit.node("photoOverlay")->isVisible(); ++i) visit.game.step();
  visit.game.touchEnd({0, 0});
  for (const char* name : hidden) EXPECT_TRUE(visit.node(name)->isVisible()) << name;
  stage::Node* preview = visit.node("photoPreview");
  EXPECT_EQ(preview->position(), photo::previewShown);
  EXPECT_EQ(preview->localZOrder(), 5);

  visit.game.tap(visit.node("photoSave")
                     ->convertToWorldSpace({visit.node("photoSave")->contentSize().width / 2,
                                            visit.node("photoSave")->contentSize().height / 2}));
  // Gives the saved preview time to leave; its order then drops from 5 to 0.
  visit.game.advance(0.8);
  EXPECT_EQ(preview->localZOrder(), 0) << "after a save the spa keeps its preview under its effects";
  const auto names = visit.game.hostMessageNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "savePhoto"), 1);
  // Step 1 was lit when the intro ended and must still be, as taking and saving a picture is no
  // part of the treatment.
  EXPECT_TRUE(visit.spa().isStepEnabled(1)) << "the camera took the place of the treatment";
}

}  // namespace
}  // namespace tutu::testing
