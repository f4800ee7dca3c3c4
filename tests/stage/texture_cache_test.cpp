// The texture cache: one load per file until cleared, fresh pixels after a clear,
// pictures still on screen kept alive, and the 2x pictures a full-HD frame picks.
#include <gtest/gtest.h>

#include "stage/node/sprite.h"
#include "stage/render/surface_texture.h"
#include "stage/resource/files.h"
#include "stage/resource/texture_cache.h"
#include "tests/support/render_fixture.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

namespace {

using stage::Color;
using tutu::testing::closeTo;

constexpr Color kRed{220, 30, 40, 255};
constexpr Color kBlue{20, 60, 230, 255};

Color firstPixel(const stage::Texture& texture) {
  SDL_Surface* s = static_cast<const stage::SurfaceTexture&>(texture).surface();
  const auto* p = static_cast<const std::uint8_t*>(s->pixels);
  return {p[0], p[1], p[2], p[3]};
}

class TextureCacheTest : public tutu::testing::RenderFixture {};

TEST_F(TextureCacheTest, SameFileIsLoadedOnceUntilCleared) {
  writePicture("dot.png", 4, 4, kRed);
  auto first = stage::textures().load("dot.png");
  ASSERT_TRUE(first);
  EXPECT_EQ(stage::textures().load("dot.png"), first);
  EXPECT_EQ(stage::textures().size(), 1u);
  EXPECT_EQ(stage::textures().load("missing.png"), nullptr);
  writePicture("broken.png", 1, 1, kRed);
  std::FILE* f = std::fopen((root() + "assets/broken.png").c_str(), "wb");
  std::fputs("not a picture", f);
  std::fclose(f);
  EXPECT_EQ(stage::textures().load("broken.png"), nullptr);
  EXPECT_EQ(stage::textures().size(), 1u);
}

TEST_F(TextureCacheTest, ClearThenLoadShowsTheFilesNewPixels) {
  writePicture("sky.png", 8, 6, kRed);
  auto sprite = stage::Sprite::create("sky.png");
  ASSERT_TRUE(sprite);
  sprite->setPosition(480, 320);
  scene().add(std::move(sprite));
  EXPECT_TRUE(closeTo(pixelAt(480, 320), kRed));

  // The file changes on disk (a new bake); the cache still shows the old one until cleared.
  writePicture("sky.png", 8, 6, kBlue);
  EXPECT_TRUE(closeTo(firstPixel(*stage::textures().load("sky.png")), kRed));
  stage::textures().clear();
  auto reloaded = stage::textures().load("sky.png");
  ASSERT_TRUE(reloaded);
  EXPECT_TRUE(closeTo(firstPixel(*reloaded), kBlue));

  scene().removeAllChildren();
  auto fresh = stage::Sprite::create("sky.png");
  fresh->setPosition(480, 320);
  scene().add(std::move(fresh));
  EXPECT_TRUE(closeTo(pixelAt(480, 320), kBlue));
}

TEST_F(TextureCacheTest, PictureOfALiveSpriteSurvivesClear) {
  writePicture("star.png", 10, 10, kRed);
  auto* star = scene().add(stage::Sprite::create("star.png"));
  star->setPosition(100, 100);
  std::weak_ptr<stage::Texture> watched = star->texture();
  stage::textures().clear();
  EXPECT_EQ(stage::textures().size(), 0u);
  ASSERT_FALSE(watched.expired());
  // Still drawn from the texture it holds: y 100 in design space is pixel row 540.
  EXPECT_TRUE(closeTo(pixelAt(100, 540), kRed));
  star->removeFromParent();
  driver.step();  // removed nodes go at the end of the frame
  EXPECT_TRUE(watched.expired());
}

TEST_F(TextureCacheTest, NamesResolveThroughSearchFoldersInOrder) {
  writePicture("hd/button.png", 6, 6, kBlue);
  writePicture("sd/button.png", 3, 3, kRed);
  writePicture("sd/only_sd.png", 2, 2, kRed);
  stage::files().addSearchFolder("hd");
  stage::files().addSearchFolder("sd");
  EXPECT_EQ(stage::files().resolve("button.png"), root() + "assets/hd/button.png");
  EXPECT_EQ(stage::files().resolve("only_sd.png"), root() + "assets/sd/only_sd.png");
  EXPECT_EQ(stage::files().resolve("nowhere.png"), "");
  const std::string absolute = root() + "assets/sd/button.png";
  EXPECT_EQ(stage::files().resolve(absolute), absolute);
  EXPECT_EQ(stage::textures().load("button.png")->width(), 6);
  EXPECT_EQ(stage::files().writablePath().back(), '/');
}

TEST_F(TextureCacheTest, ARelativeRootStillFindsItsFilesOnceResolved) {
  writePicture("rel.png", 2, 2, kRed);
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(root());
  stage::files().setRoot("assets");
  const std::string resolved = stage::files().resolve("rel.png");
  std::filesystem::current_path(here);
  EXPECT_EQ(resolved, root() + "assets/rel.png");
  EXPECT_FALSE(stage::files().readText(resolved).empty());  // a resolved name reads as it is
}

// A frame above 1.5 pixels a point draws from the "2x/" bakes, at the 1x size in points;
// a picture baked only once is drawn from that one.
TEST_F(TextureCacheTest, TheDensityPicksThe2xTwinAtThe1xSizeInPoints) {
  writePicture("misc/dot.png", 6, 4, kRed);
  writePicture("2x/misc/dot.png", 12, 8, kBlue);
  writePicture("misc/plain.png", 5, 3, kRed);
  stage::files().addSearchFolder("misc");
  const struct {
    float pixelsPerPoint;
    Color dot;  // which bake the dot comes from
  } kCases[] = {{1.0f, kRed}, {1.5f, kRed}, {1.6875f, kBlue}, {2.5f, kBlue}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pixelsPerPoint);
    stage::textures().pickDensity(c.pixelsPerPoint);
    auto dot = stage::textures().load("dot.png");
    ASSERT_TRUE(dot);
    EXPECT_TRUE(closeTo(firstPixel(*dot), c.dot));
    EXPECT_EQ(dot->width(), 6);
    EXPECT_EQ(dot->height(), 4);
    auto plain = stage::textures().load("plain.png");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->width(), 5);
    EXPECT_EQ(plain->height(), 3);
  }
  stage::textures().pickDensity(1);
}

// Drawn from its 2x twin, a sprite covers the same frame pixels as at 1x.
TEST_F(TextureCacheTest, A2xPictureCoversTheSamePixelsAsIts1xTwin) {
  // Left half red, right half blue, in both bakes.
  writePicture("half.png", 20, 10, [](int x, int) { return x < 10 ? kRed : kBlue; });
  writePicture("2x/half.png", 40, 20, [](int x, int) { return x < 20 ? kRed : kBlue; });
  useFrame(1920, 1280);  // 2 pixels a point
  for (float pixelsPerPoint : {1.0f, 2.0f}) {
    SCOPED_TRACE(pixelsPerPoint);
    stage::textures().pickDensity(pixelsPerPoint);
    scene().removeAllChildren();
    auto* half = scene().add(stage::Sprite::create("half.png"));
    ASSERT_TRUE(half);
    EXPECT_EQ(half->contentSize().width, 20);
    half->setPosition(480, 320);  // covers x 470..490, y 315..325 in points
    EXPECT_TRUE(closeTo(pixelAt(2 * 472, 640), kRed));
    EXPECT_TRUE(closeTo(lastPixelAt(2 * 488, 640), kBlue));
    EXPECT_TRUE(closeTo(lastPixelAt(2 * 468, 640), Color{0, 0, 0, 255})) << "drawn wider than at 1x";
    EXPECT_TRUE(closeTo(lastPixelAt(2 * 492, 640), Color{0, 0, 0, 255})) << "drawn wider than at 1x";
  }
  stage::textures().pickDensity(1);
}

// A picture is decoded on a worker and uploaded after the first frame its pixels are ready
// for, whether or not that frame shows it, so the frame that first shows it uploads nothing.
TEST_F(TextureCacheTest, PicturesAreUploadedOnceDecodedNotWhenFirstDrawn) {
  writePicture("hidden.png", 64, 48, kRed);
  writePicture("shown.png", 4, 4, kBlue);
  auto hidden = std::static_pointer_cast<stage::SurfaceTexture>(stage::textures().load("hidden.png"));
  ASSERT_TRUE(hidden);
  EXPECT_EQ(hidden->width(), 64);  // known from the file's header, before its pixels
  EXPECT_EQ(hidden->height(), 48);
  ASSERT_NE(hidden->surface(), nullptr);  // waits for the decode
  // Uploaded at load when the worker was already done, else after the next frame: which of
  // the two depends on the machine's speed, so only the frame's end is checked.
  driver.step();
  EXPECT_TRUE(renderer->holdsTextureOf(*hidden)) << "a decoded picture waits to be drawn before it is uploaded";

  auto* sprite = scene().add(stage::Sprite::create("shown.png"));
  ASSERT_TRUE(sprite);
  sprite->setPosition(480, 320);
  EXPECT_TRUE(closeTo(pixelAt(480, 320), kBlue));  // drawn even if its decode was not done
}

// At a frame size the art is not made for, pictures are drawn from copies at the size they
// are shown: their own textures are never made, which would double the memory they take.
TEST_F(TextureCacheTest, PicturesDrawnScaledAreNeverUploadedAtTheirOwnSize) {
  writePicture("tile.png", 20, 20, kRed);
  writePicture("2x/tile.png", 40, 40, kRed);
  useFrame(1620, 1080);  // 1.6875 pixels a point
  stage::textures().pickDensity(1.6875f);
  auto* tile = scene().add(stage::Sprite::create("tile.png"));
  ASSERT_TRUE(tile);
  tile->setPosition(480, 320);
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_TRUE(closeTo(pixelAt(810, 540), kRed));
    EXPECT_FALSE(renderer->holdsTextureOf(*tile->texture()));
  }
  stage::textures().pickDensity(1);
}

// A scene's worth of big pictures is not all uploaded after one frame (that frame would be
// the hitch), but all of them are within a few frames.
TEST_F(TextureCacheTest, BigPicturesAreUploadedOverSeveralFrames) {
  std::vector<std::shared_ptr<stage::SurfaceTexture>> big;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "wide" + std::to_string(i) + ".png";
    writePicture(name, 2000, 1500, kRed);
    big.push_back(std::static_pointer_cast<stage::SurfaceTexture>(stage::textures().load(name)));
    ASSERT_TRUE(big.back() && big.back()->surface());
  }
  auto uploaded = [&] {
    return std::count_if(big.begin(), big.end(), [&](const auto& t) { return renderer->holdsTextureOf(*t); });
  };
  driver.step();
  EXPECT_GE(uploaded(), 1);
  EXPECT_LT(uploaded(), 3);
  driver.step(3);
  EXPECT_EQ(uploaded(), 3);
}

// A PNG whose header is sound but whose pixels are not is a picture of that size that
// draws nothing; nothing else is disturbed.
TEST_F(TextureCacheTest, APictureWhosePixelsCannotBeDecodedDrawsNothing) {
  writePicture("torn.png", 32, 32, kRed);
  const std::string path = root() + "assets/torn.png";
  std::filesystem::resize_file(path, 40);  // the header survives, the pixels do not
  writePicture("fine.png", 8, 8, kBlue);
  auto* torn = scene().add(stage::Sprite::create("torn.png"));
  auto* fine = scene().add(stage::Sprite::create("fine.png"));
  ASSERT_TRUE(torn && fine);
  EXPECT_EQ(torn->contentSize().width, 32);
  torn->setPosition(200, 320);
  fine->setPosition(480, 320);
  EXPECT_TRUE(closeTo(pixelAt(200, 320), Color{0, 0, 0, 255}));
  EXPECT_TRUE(closeTo(lastPixelAt(480, 320), kBlue));
}

TEST_F(TextureCacheTest, OpenUrlGoesToTheHostHookOnly) {
  stage::files().openURL("https://example.org/ignored");  // no hook: nothing happens
  std::vector<std::string> opened;
  stage::files().setUrlOpener([&opened](const std::string& url) { opened.push_back(url); });
  stage::files().openURL("https://example.org/store");
  stage::files().setUrlOpener(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/store"});
}

}  // namespace
