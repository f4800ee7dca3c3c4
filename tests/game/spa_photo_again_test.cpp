// The spa's camera played the way a child plays it: a photo saved, then another one, whose
// preview must be seen and answer; the camera and the preview's buttons take their touch and
// nothing under them hears it.
#include <gtest/gtest.h>

#include "stage/node/sprite.h"
#include "stage/render/renderer.h"
#include "tests/game/front_play.h"
#include "tests/game/spa_play.h"

namespace tutu::testing {
namespace {

class SpaPhotoAgain : public ::testing::TestWithParam<int> {
 protected:
  SpaVisit visit{GetParam()};

  // A tap on the camera, by default near its lower edge, where a small finger often lands.
  // Frames are drawn from the first picture on (a capture needs them): the software renderer
  // is slow on a squeezed scene, and the treatment before it needs no pixels.
  void snap(float fromCentre = -0.3f) {
    visit.game.startDrawing();
    stage::Node* camera = visit.node("camera");
    const stage::Size s = camera->contentSize();
    visit.game.touchBegin(camera->convertToWorldSpace({s.width / 2, s.height * (0.5f + fromCentre)}));
    for (int i = 0; i < 60 && visit.node("photoOverlay")->isVisible(); ++i) visit.game.step();
    visit.game.touchEnd({0, 0});
    visit.game.step();
    ASSERT_EQ(visit.node("photoPreview")->position(), photo::previewShown) << "no picture was taken";
  }
  void tapButton(const std::string& name) { visit.game.tap(visit.game.centreOf(name)); }

  stage::Image frame() {
    stage::Image image;
    stage::director().onNextFrameDrawn([&](stage::Renderer& r) { r.readPixels(image); });
    visit.game.step();
    return image;
  }
  // How many pixels of the preview's box change when the preview is hidden: none when
  // something else covers it.
  int previewPixelsSeen() {
    stage::Node* preview = visit.node("photoPreview");
    const stage::Image shown = frame();
    preview->setVisible(false);
    const stage::Image hidden = frame();
    preview->setVisible(true);
    const stage::Size s = preview->contentSize();
    const stage::Vec2 a = preview->convertToWorldSpace({0, 0}), b = preview->convertToWorldSpace({s.width, s.height});
    const stage::View& view = stage::director().view();
    int seen = 0;
    const int x0 = static_cast<int>(a.x * view.scaleX()), x1 = static_cast<int>(b.x * view.scaleX());
    const int y0 = shown.height - static_cast<int>(b.y * view.scaleY());
    const int y1 = shown.height - static_cast<int>(a.y * view.scaleY());
    for (int y = std::max(y0, 0); y < std::min(y1, shown.height); y += 4)
      for (int x = std::max(x0, 0); x < std::min(x1, shown.width); x += 4) {
        const std::size_t at = (static_cast<std::size_t>(y) * shown.width + x) * 4;
        seen += shown.rgba[at] != hidden.rgba[at] || shown.rgba[at + 1] != hidden.rgba[at + 1] ||
                shown.rgba[at + 2] != hidden.rgba[at + 2];
      }
    return seen;
  }
};

TEST_P(SpaPhotoAgain, AfterASaveTheNextPreviewIsSeenAndItsButtonsAnswer) {
  visit.game.advance(kIntro);
  snap();
  EXPECT_GT(previewPixelsSeen(), 500) << "the first preview is not seen";
  tapButton("photoSave");
  visit.game.advance(0.8);
  ASSERT_EQ(occurrences(visit.game.hostMessageNames(), "savePhoto"), 1);

  snap();
  stage::Node* preview = visit.node("photoPreview");
  ASSERT_EQ(preview->position(), photo::previewShown);
  EXPECT_GT(previewPixelsSeen(), 500) << "the second preview hides under the scene";

  // Its cross answers: the preview slides away with the button's sound.
  const int selections = visit.played(photo::buttonSound);
  tapButton("photoCross");
  visit.game.advance(0.6);
  EXPECT_EQ(preview->position(), photo::previewAway);
  EXPECT_EQ(visit.played(photo::buttonSound), selections + 1);
}

TEST_P(SpaPhotoAgain, TheCameraTapPressesNothingUnderTheSqueezedScene) {
  visit.game.advance(kIntro);
  ASSERT_TRUE(visit.spa().isStepEnabled(1));
  snap();
  // The camera un-squashes the scene mid-touch; the touch must not land on step button 1.
  EXPECT_TRUE(visit.spa().isStepEnabled(1));
  EXPECT_EQ(visit.played(spa_assets::buttonSound), 0);
  visit.game.advance(kArrival);
  EXPECT_FALSE(visit.spa().isToolEnabled(spa::Tool::Soap));
}

TEST_P(SpaPhotoAgain, ThePreviewsButtonsKeepTheirTouchFromTheTreatmentUnderThem) {
  visit.playUpTo(spa::Tool::Steamer);
  ASSERT_TRUE(visit.spa().isToolEnabled(spa::Tool::Steamer));
  for (const char* button : {"photoSave", "photoCross"}) {
    SCOPED_TRACE(button);
    snap();
    // Whatever lies under the button, only the preview hears the tap.
    visit.game.touchBegin(visit.game.centreOf(button));
    visit.game.step();
    visit.game.touchEnd(visit.game.centreOf(button));
    visit.game.advance(0.8);
    EXPECT_TRUE(visit.spa().isToolEnabled(spa::Tool::Steamer));
    EXPECT_EQ(visit.played(spa_assets::steamer), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Banner, SpaPhotoAgain, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
