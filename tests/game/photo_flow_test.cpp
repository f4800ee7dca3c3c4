// The photo flow on a small scene: what the picture leaves out, the preview, cross and save.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "game/scene_base/load_ad.h"
#include "game/scene_base/photo_flow.h"
#include "protocol/settings_keys.h"
#include "stage/director/director.h"
#include "stage/node/sprite.h"
#include "stage/render/renderer.h"
#include "stage/resource/files.h"
#include "tests/support/game_harness.h"

using tutu::testing::GameHarness;

namespace {

// The picture is one flat colour, so a single pixel is enough to tell two captures apart. The
// alpha in c is not used: every pixel is written opaque.
void writePicture(const std::string& path, SDL_Color c) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 96, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
}

// A scene with the three buttons, a backdrop, a sparkle and a camera that works.
class PhotoScene : public tutu::loadAd {
 public:
  // createSceneWith() builds the scene without arguments, so init() takes its settings from these
  // statics. They must be set before the scene is made, and they outlive it: a test that changes
  // dropsToBack has to put it back.
  static inline std::string backdropPicture;
  static inline bool dropsToBack = true;

  bool init() override {
    setName("PhotoScene");
    standardSetup();
    // The backdrop is 96 x 64, so at scale 10 it covers the whole 960 x 640 design and lies behind
    // everything else.
    backdrop = add(stage::Sprite::create(backdropPicture), -1);
    backdrop->setPosition(480, 320);
    backdrop->setScale(10);
    next = add(stage::Sprite::create("next.png"), 3);
    next->setPosition(880, 60);
    home = add(stage::Sprite::create("home.png"), 3);
    home->setPosition(80, 580);
    camera = add(stage::Sprite::create("camera.png"), 3);
    camera->setPosition(880, 580);
    next->setName("next");
    home->setName("home");
    camera->setName("camera");
    sparkle = add(std::make_unique<stage::Node>(), 6);
    // The flow gets plain pointers to nodes the scene owns, so it is built last, once all of them
    // exist. The sound button is not among them; it joins in onEnter().
    tutu::PhotoSetup setup;
    setup.camera = camera;
    setup.next = next;
    setup.home = home;
    setup.hiddenForPicture = {sparkle};
    setup.saveDropsPreviewToBack = dropsToBack;
    setup.crossAt = {500, 500};
    setup.saveAt = {500, 100};
    photo = std::make_unique<tutu::PhotoFlow>(*this, setup);
    return true;
  }
  void onEnter() override {
    loadAd::onEnter();
    addSoundButton(800, 580, this);
  }
  bool onTouchBegan(const stage::Touch& touch) override {
    // A scene with its touch disabled refuses the tap before the camera or the preview sees it.
    if (!isSceneTouchEnable()) return false;
    const stage::Vec2 p = toLayer(touch);
    if (photo->isCameraHit(p)) photo->takePicture([this](bool ok, const std::string& path) { onScreenShot(ok, path); });
    photo->handlePreviewTouch(p);
    return true;
  }
  // Counts failed captures as well as good ones, so a test can wait for the end of a capture
  // whatever its outcome. The result then goes back to the flow.
  void onScreenShot(bool ok, const std::string&) {
    ++shots;
    photo->onScreenShot(ok);
  }

  stage::Sprite *backdrop = nullptr, *next = nullptr, *home = nullptr, *camera = nullptr;
  stage::Node* sparkle = nullptr;
  std::unique_ptr<tutu::PhotoFlow> photo;
  int shots = 0;
};

struct Photo : ::testing::Test {
  std::unique_ptr<GameHarness> game;
  PhotoScene* scene = nullptr;
  std::string red, blue;

  void start(int frameWidth = 960, int frameHeight = 640, bool banner = false) {
    game.reset();  // one engine at a time: the old run goes first
    game = std::make_unique<GameHarness>(
        GameHarness::Options{.launch = false, .frameWidth = frameWidth, .frameHeight = frameHeight, .render = true});
    red = (game->dataFolder() / "red.png").string();
    blue = (game->dataFolder() / "blue.png").string();
    writePicture(red, {220, 30, 30, 255});
    writePicture(blue, {30, 30, 220, 255});
    // From here to the scene's creation the order matters: init() reads the picture's path, and
    // the banner settings must be stored by then. With a banner the scene comes out with a scaleY
    // below 1, which the squeeze tests rely on.
    PhotoScene::backdropPicture = red;
    tutu::write(tutu::keys::scaleY, banner);
    tutu::write(tutu::keys::adData, banner ? 64 : 0);
    auto s = tutu::createSceneWith<PhotoScene>();
    // The PhotoScene is the first child of the scene that createSceneWith() returns. The pointer
    // is taken before the move, and the director owns the scene from then on, so it is good until
    // the next start().
    scene = static_cast<PhotoScene*>(s->children().front().get());
    stage::director().runWithScene(std::move(s));
    game->step();
  }
  // The overlay stays visible while a picture is being taken, so its hiding marks the end. The
  // wait stops after 30 frames, one second, and then returns without complaint; the caller's own
  // checks have to notice a capture that did not finish.
  void snap() {
    game->touchBegin(game->centreOf("camera"));
    for (int i = 0; i < 30 && scene->photo->overlay()->isVisible(); ++i) game->step();
    game->touchEnd({0, 0});
  }
  // The preview's centre pixel as drawn on the next frame.
  stage::Color previewCentre() {
    // The callback fills the local image during the step below, so the step must come before the
    // pixels are read. In a 960 x 640 image the centre is x 480, y 320, and its four bytes start
    // at (320 * 960 + 480) * 4 = 1230720.
    stage::Image image;
    stage::director().onNextFrameDrawn([&](stage::Renderer& r) { r.readPixels(image); });
    game->step();
    const int x = image.width / 2, y = image.height / 2;
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
  }
};

TEST_F(Photo, TheControlsAreHiddenForThePictureAndBackAfterIt) {
  start(960, 640, true);
  const float squeezed = scene->scaleY();
  ASSERT_LT(squeezed, 1.0f);
  // No frame is stepped between this press and the checks below: the controls must be hidden, and
  // the squeeze undone, within the touch itself.
  game->touchBegin(game->centreOf("camera"));
  for (stage::Node* n : {static_cast<stage::Node*>(scene->next), static_cast<stage::Node*>(scene->home),
                         static_cast<stage::Node*>(scene->camera), scene->sparkle})
    EXPECT_FALSE(n->isVisible());
  EXPECT_FALSE(game->node("soundButton")->parent()->isVisible());
  EXPECT_TRUE(scene->photo->overlay()->isVisible());
  EXPECT_FLOAT_EQ(scene->scaleY(), 1.0f);  // the picture is taken unsqueezed
  EXPECT_EQ(game->sounds().back(), "sounds/camera.mp3");
  for (int i = 0; i < 60 && scene->shots == 0; ++i) game->step();  // the file is written on a worker
  EXPECT_EQ(scene->shots, 1);
  EXPECT_TRUE(std::filesystem::exists(game->dataFolder() / "GalleryImageName.png"));
  for (stage::Node* n :
       {static_cast<stage::Node*>(scene->next), static_cast<stage::Node*>(scene->camera), scene->sparkle})
    EXPECT_TRUE(n->isVisible());
  EXPECT_TRUE(game->node("soundButton")->parent()->isVisible());
  EXPECT_FALSE(scene->photo->overlay()->isVisible());
  EXPECT_FLOAT_EQ(scene->scaleY(), squeezed);
  EXPECT_EQ(scene->photo->preview()->position(), tutu::photo::previewShown);
  // A full-screen picture covers 45 % of the design height.
  EXPECT_NEAR(scene->photo->preview()->boundingBox().size.height, 0.45 * 640, 0.5);
}

// Both captures would write the one temporary file, and the second would hide the controls
// again after the first had shown them.
TEST_F(Photo, ASecondTapWhileAPictureIsBeingTakenTakesNoSecondOne) {
  start(960, 640, true);
  int completions = 0;
  // The result is passed on to the scene, and from there to the flow, just as after a tap. Its own
  // counter shows how many callbacks came.
  auto done = [this, &completions](bool ok, const std::string& path) {
    ++completions;
    scene->onScreenShot(ok, path);
  };
  scene->photo->takePicture(done);
  scene->photo->takePicture(done);
  for (int i = 0; i < 60 && completions == 0; ++i) game->step();
  // A second capture would end a little later than the first, so ten more frames give its callback
  // the chance to show up in the count.
  game->step(10);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(scene->camera->isVisible());
  EXPECT_FALSE(scene->photo->overlay()->isVisible());
  // Once it is done, the camera takes the next one.
  scene->photo->takePicture(done);
  for (int i = 0; i < 60 && completions == 1; ++i) game->step();
  EXPECT_EQ(completions, 2);
}

TEST_F(Photo, AFailedCaptureRestoresTheControlsButLeavesThePreviewAway) {
  start(960, 640, true);
  const float squeezed = scene->scaleY();
  // No folder can be made under /proc, so writing the picture fails. The path is changed after
  // start(), which needs a working data folder for its own pictures.
  stage::files().setWritablePath("/proc/no-such-folder/");
  scene->disableSceneTouch();
  scene->enableSceneTouch();
  snap();
  EXPECT_EQ(scene->shots, 1);
  EXPECT_TRUE(scene->camera->isVisible());
  EXPECT_TRUE(scene->isSceneTouchEnable());
  EXPECT_FLOAT_EQ(scene->scaleY(), squeezed);
  EXPECT_EQ(scene->photo->preview()->position(), tutu::photo::previewAway);
}

TEST_F(Photo, AfterACrossTheNextPictureIsTheNewOne) {
  start();
  snap();
  const stage::Color first = previewCentre();
  // The red backdrop has r 220 and the blue one r 30 and b 220, so the limits 150 and 100 tell
  // them apart with room for small differences in drawing.
  EXPECT_GT(first.r, 150);
  game->tap(scene->photo->cross()->convertToWorldSpace({10, 10}));
  game->advance(0.6);
  EXPECT_EQ(scene->photo->preview()->position(), tutu::photo::previewAway);
  // If the preview kept showing the first capture, its centre would still be red and both checks
  // at the end would fail.
  scene->backdrop->setPicture(blue);
  snap();
  const stage::Color second = previewCentre();
  EXPECT_GT(second.b, 150);
  EXPECT_LT(second.r, 100);
}

TEST_F(Photo, SaveSendsSavePhotoAfterTheSlideAndTheWait) {
  // The static is set before start(), because init() copies it into the setup when the scene is
  // made.
  for (bool toBack : {true, false}) {
    PhotoScene::dropsToBack = toBack;
    start();
    snap();
    game->clearHostLog();
    game->tap(scene->photo->save()->convertToWorldSpace({10, 10}));  // 2 frames
    game->step(18);                                                  // 0.6 s in all
    EXPECT_TRUE(game->hostLog().empty());
    game->step(3);  // 0.7 s
    EXPECT_EQ(game->hostMessageNames(), std::vector<std::string>{"savePhoto"});
    EXPECT_EQ(scene->photo->preview()->localZOrder(), toBack ? 0 : 5);
    EXPECT_EQ(scene->photo->preview()->position(), tutu::photo::previewAway);
  }
  PhotoScene::dropsToBack = true;
}

// The preview's buttons are as big, and as far into the picture's corners, in any window:
// on a small one save used to leave the picture (and the screen), on a large one both shrank.
TEST_F(Photo, CrossAndSaveKeepTheirSizeAndPlaceInDesignPointsInAnyWindow) {
  // Both corners go through world space, so the scales of all parents are included. boundingBox()
  // would not do for the buttons, which have to be compared in design points.
  const auto box = [](const stage::Node* n) {
    const stage::Size s = n->contentSize();
    const stage::Vec2 a = n->convertToWorldSpace({0, 0}), b = n->convertToWorldSpace({s.width, s.height});
    return stage::Rect{a, {b.x - a.x, b.y - a.y}};
  };
  // Where a button sits from the picture's top right corner, in design points.
  const auto fromCorner = [](const stage::Rect& button, const stage::Rect& picture) {
    // Measured to the button's lower left corner, so the button's size is part of it: a picture
    // ending at (700, 500) and a button starting at (650, 430) give (50, 70).
    return stage::Vec2{picture.maxX() - button.minX(), picture.maxY() - button.minY()};
  };
  // The 960 x 640 window is the reference. Its boxes are kept as values, since each later start()
  // destroys the scene they were measured in.
  start(960, 640);
  snap();
  const stage::Rect shown = box(scene->photo->preview());
  const stage::Rect cross = box(scene->photo->cross()), save = box(scene->photo->save());
  const stage::Vec2 crossAt = fromCorner(cross, shown), saveAt = fromCorner(save, shown);
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{480, 320}, {720, 540}, {1920, 1280}, {2880, 1920}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    start(w, h);
    snap();
    const stage::Rect picture = box(scene->photo->preview());
    // The preview's own size is in window pixels, 320 high in the smallest window and 1920 in the
    // largest, while the boxes are in design points.
    EXPECT_EQ(scene->photo->preview()->contentSize().height, h);
    for (const auto& [button, expected, at] :
         {std::tuple{scene->photo->cross(), cross, crossAt}, std::tuple{scene->photo->save(), save, saveAt}}) {
      const stage::Rect got = box(button);
      EXPECT_NEAR(got.size.width, expected.size.width, 1) << button->name();
      EXPECT_NEAR(got.size.height, expected.size.height, 1) << button->name();
      EXPECT_NEAR(fromCorner(got, picture).x, at.x, 1) << button->name();
      EXPECT_NEAR(fromCorner(got, picture).y, at.y, 1) << button->name();
      EXPECT_TRUE(picture.contains({got.origin.x + got.size.width / 2, got.origin.y + got.size.height / 2}))
          << button->name() << " is off the picture";
    }
    // And it answers where it is drawn.
    game->clearHostLog();
    game->tap(scene->photo->save()->convertToWorldSpace({10, 10}));
    game->step(30);
    EXPECT_EQ(game->hostMessageNames(), std::vector<std::string>{"savePhoto"});
  }
}

}  // namespace
