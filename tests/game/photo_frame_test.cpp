// The camera's frame is decoded when the camera is first tapped, not with every scene: a
// visit that takes no picture never asks for it, and the first picture is framed all the same.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/activities/dress_up/game_play_scene_dress_up.h"
#include "game/activities/hair_salon/game_play_scene_hair_salon.h"
#include "game/activities/hospital/game_play_scene_hospital.h"
#include "game/activities/make_up/game_play_scene_make_up.h"
#include "game/activities/theater/game_play_scene_theater.h"
#include "game/scene_base/photo_flow.h"
#include "stage/base/diagnostics.h"
#include "stage/node/sprite.h"
#include "stage/resource/files.h"
#include "stage/resource/texture_cache.h"
#include "tests/game/spa_play.h"
#include "tests/support/asset_gaps.h"

#ifndef TUTU_ASSET_ROOT
#define TUTU_ASSET_ROOT ""
#endif

namespace tutu::testing {
namespace {

namespace fs = std::filesystem;

// Whether any node under `node` shows the frame's picture.
bool showsFrame(const stage::Node& node) {
  if (const auto* sprite = dynamic_cast<const stage::Sprite*>(&node);
      sprite && sprite->picture() == photo::framePicture)
    return true;
  for (const auto& child : node.children())
    if (showsFrame(*child)) return true;
  return false;
}

// Pixels of a PNG file, or none.
struct Picture {
  explicit Picture(const std::string& path) : surface(IMG_Load(path.c_str())) {
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(surface);
      surface = rgba;
    }
  }
  ~Picture() { SDL_FreeSurface(surface); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  const std::uint8_t* at(int x, int y) const {
    return static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
  }
  SDL_Surface* surface;
};

// Every opaque pixel of the frame (on a grid) is in the captured picture: it is framed.
void expectFramed(const std::string& capturedPath) {
  const Picture frame(stage::files().resolve(photo::framePicture));
  const Picture captured(capturedPath);
  ASSERT_TRUE(frame.surface && captured.surface);
  ASSERT_EQ(captured.surface->w, frame.surface->w);
  ASSERT_EQ(captured.surface->h, frame.surface->h);
  int compared = 0, differing = 0;
  for (int y = 0; y < frame.surface->h; y += 4)
    for (int x = 0; x < frame.surface->w; x += 4) {
      const std::uint8_t* f = frame.at(x, y);
      if (f[3] != 255) continue;
      const std::uint8_t* c = captured.at(x, y);
      ++compared;
      if (std::abs(f[0] - c[0]) + std::abs(f[1] - c[1]) + std::abs(f[2] - c[2]) > 12) ++differing;
    }
  EXPECT_GT(compared, 1000) << "the frame has a border";
  EXPECT_EQ(differing, 0) << "of " << compared << " border pixels";
}

class PhotoFrame : public ::testing::TestWithParam<int> {};

// With the frame taken away, each activity is made and played a moment without one error
// line about it: nothing asked for it.
TEST_P(PhotoFrame, NoActivityAsksForTheFrameUntilTheCameraIsTapped) {
  using SceneMaker = std::unique_ptr<stage::Scene> (*)();
  const struct {
    const char* name;
    SceneMaker make;
  } kActivities[] = {
      {"spa", &GamePlaySceneSpa::createScene},           {"dress-up", &GamePlaySceneDressUp::createScene},
      {"make-up", &GamePlaySceneMakeUp::createScene},    {"hair salon", &GamePlaySceneHairSalon::createScene},
      {"hospital", &GamePlaySceneHospital::createScene}, {"theater", &GamePlaySceneTheater::createScene},
  };
  char pattern[] = "/tmp/tutu-frame-XXXXXX";
  const fs::path scratch = ::mkdtemp(pattern);
  {
    const AssetsWithout assets(TUTU_ASSET_ROOT, scratch / "assets", {photo::framePicture});
    for (const auto& activity : kActivities) {
      SCOPED_TRACE(activity.name);
      GameHarness game({.launch = false});
      stage::files().setRoot(assets.root().string());
      std::vector<std::string> errors;
      stage::setErrorListener([&errors](const std::string& line) { errors.push_back(line); });
      openFirstScene(activity.make, GetParam());
      game.advance(1);
      stage::setErrorListener({});
      for (const std::string& line : errors) EXPECT_EQ(line.find(photo::framePicture), std::string::npos) << line;
      EXPECT_FALSE(showsFrame(*stage::director().runningScene()));
      ASSERT_NE(game.findNode("photoOverlay"), nullptr);
    }
  }
  std::error_code ec;
  fs::remove_all(scratch, ec);
}

// The tap loads it; the frame drawn for the capture waits for its decode, so the very first
// picture is framed, and so is one taken after the cross has cleared the picture cache.
TEST_P(PhotoFrame, TheFirstTapLoadsItAndEveryPictureIsFramed) {
  SpaVisit visit({.launch = false, .render = true}, GetParam());
  GameHarness& game = visit.game;
  game.advance(kIntro);
  auto* overlay = dynamic_cast<stage::Sprite*>(game.node("photoOverlay"));
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->texture(), nullptr);
  const std::string captured = (game.dataFolder() / photo::fileName).string();
  const stage::Texture* frame = nullptr;
  for (int picture = 1; picture <= 2; ++picture) {
    SCOPED_TRACE(picture);
    game.touchBegin(game.centreOf("camera"));
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->picture(), photo::framePicture);
    ASSERT_NE(overlay->texture(), nullptr);
    EXPECT_EQ(overlay->contentSize(), (stage::Size{960, 640}));
    if (frame) {
      EXPECT_EQ(overlay->texture().get(), frame) << "decoded again for the second picture";
    }
    frame = overlay->texture().get();
    for (int i = 0; i < 60 && overlay->isVisible(); ++i) game.step();
    game.touchEnd({0, 0});
    ASSERT_EQ(game.node("photoPreview")->position(), photo::previewShown) << "no picture was taken";
    expectFramed(captured);
    game.tap(game.centreOf("photoCross"));  // clears the picture cache
    game.advance(0.6);
    EXPECT_EQ(stage::textures().size(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Banner, PhotoFrame, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
