// The camera of every activity, played as a child plays it: a photo saved, then a second one,
// whose preview must be seen and whose save must answer where it is drawn, in a small window
// as in a large one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "game/activities/dress_up/game_play_scene_dress_up.h"
#include "game/activities/hair_salon/game_play_scene_hair_salon.h"
#include "game/activities/hospital/game_play_scene_hospital.h"
#include "game/activities/make_up/game_play_scene_make_up.h"
#include "game/activities/spa/game_play_scene_spa.h"
#include "game/activities/theater/game_play_scene_theater.h"
#include "game/scene_base/photo_flow.h"
#include "stage/render/renderer.h"
#include "tests/game/front_play.h"
#include "tests/support/game_activity.h"

namespace tutu::testing {
namespace {

// Runs two camera scenarios on six activity scenes, each with and without a banner. The table
// pairs a scene's factory with the z order expected of its preview after a save, and the fixture
// owns the harness, which open() must create before any other helper is used. One test photographs
// twice and compares drawn frames to prove the second preview is not covered; the other repeats a
// photo and save in two window sizes.
struct Activity {
  const char* name;
  std::unique_ptr<stage::Scene> (*create)();
  int previewZAfterSave;  // the spa, the salon and the theater keep their preview at the back
};
const Activity kActivities[] = {
    {"spa", &GamePlaySceneSpa::createScene, 0},           {"dressUp", &GamePlaySceneDressUp::createScene, 5},
    {"makeUp", &GamePlaySceneMakeUp::createScene, 5},     {"hairSalon", &GamePlaySceneHairSalon::createScene, 0},
    {"hospital", &GamePlaySceneHospital::createScene, 5}, {"theater", &GamePlaySceneTheater::createScene, 0},
};

struct Window {
  int width, height;
};

class ActivityPhoto : public ::testing::TestWithParam<std::tuple<int, Activity>> {
 protected:
  void open(Window w = {960, 640}) {
    game = std::make_unique<GameHarness>(
        GameHarness::Options{.launch = false, .frameWidth = w.width, .frameHeight = w.height});
    // The banner height is meant for a 640 px high frame and is scaled to the window: half of it
    // at 320, one and a half times at 960. Multiplying first matters, as 320 / 640 in integers
    // would be 0.
    openFirstScene(std::get<1>(GetParam()).create, std::get<0>(GetParam()) * w.height / 640);
    game->advance(2.5);  // past every intro's first steps
    game->startDrawing();
  }
  void snap() {
    game->touchBegin(game->centreOf("camera"));
    // The finger stays down while the overlay shows; the limit of 60 steps keeps an overlay that
    // never hides from hanging the test.
    for (int i = 0; i < 60 && game->node("photoOverlay")->isVisible(); ++i) game->step();
    game->touchEnd({0, 0});
    game->step();
    // A fatal assertion leaves only this helper, so the calling test still goes on after a failure
    // here.
    ASSERT_EQ(game->node("photoPreview")->position(), photo::previewShown) << "no picture was taken";
  }
  stage::Image frame() {
    stage::Image image;
    stage::director().onNextFrameDrawn([&](stage::Renderer& r) { r.readPixels(image); });
    game->step();
    return image;
  }
  // Pixels of the preview's middle that change when it is hidden: none when something covers it.
  int previewPixelsSeen() {
    stage::Node* preview = game->node("photoPreview");
    const stage::Image shown = frame();
    preview->setVisible(false);
    const stage::Image hidden = frame();
    preview->setVisible(true);
    int seen = 0;
    // A pixel is four bytes and one in seven is sampled, by red and green only, so a count of 2000
    // stands for about 14,000 changed pixels.
    for (std::size_t i = 0; i < shown.rgba.size(); i += 4 * 7)
      seen += shown.rgba[i] != hidden.rgba[i] || shown.rgba[i + 1] != hidden.rgba[i + 1];
    return seen;
  }

  std::unique_ptr<GameHarness> game;
};

TEST_P(ActivityPhoto, AfterASaveTheNextPreviewIsSeenAtTheActivitysOrder) {
  const Activity& a = std::get<1>(GetParam());
  open();
  snap();
  game->tap("photoSave");
  game->advance(0.8);
  ASSERT_EQ(occurrences(game->hostMessageNames(), "savePhoto"), 1);
  EXPECT_EQ(game->node("photoPreview")->localZOrder(), a.previewZAfterSave);
  snap();
  EXPECT_GT(previewPixelsSeen(), 2000) << "the second preview hides under the scene";
}

TEST_P(ActivityPhoto, InASmallAndALargeWindowSaveStaysOnThePictureAndAnswers) {
  for (const Window w : {Window{480, 320}, Window{1440, 960}}) {
    SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
    open(w);
    snap();
    const stage::Node* save = game->node("photoSave");
    const stage::Size s = save->contentSize();
    const stage::Vec2 low = save->convertToWorldSpace({0, 0}), high = save->convertToWorldSpace({s.width, s.height});
    // The expected width is 1.35 times the button's own, so 100 units become 135, and it is the
    // same in both windows.
    EXPECT_NEAR(high.x - low.x, 3 * 0.45f * s.width, 1) << "its size on a 960 x 640 frame";
    EXPECT_GT(low.y, 0) << "off the screen";
    game->tap("photoSave");
    game->advance(0.8);
    EXPECT_EQ(occurrences(game->hostMessageNames(), "savePhoto"), 1);
    // open() builds a new harness before its assignment drops the old one, so without this reset
    // two would be alive at once.
    game.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(Activities, ActivityPhoto,
                         ::testing::Combine(::testing::Values(kNoBanner, kPhoneBanner),
                                            ::testing::ValuesIn(kActivities)),
                         [](const auto& param) {
                           return std::string(std::get<1>(param.param).name) +
                                  (std::get<0>(param.param) ? "Banner" : "NoBanner");
                         });

}  // namespace
}  // namespace tutu::testing
