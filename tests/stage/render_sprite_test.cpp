// Sprites on a real (software) frame: sizes, bounding boxes, exact fit, flips, tint, blending.
#include <gtest/gtest.h>

#include "stage/node/label.h"
#include "stage/node/sprite.h"
#include "tests/support/render_fixture.h"

namespace {

using stage::Color;
using stage::Rect;
using stage::Size;
using tutu::testing::closeTo;

constexpr Color kRed{220, 30, 40, 255};
constexpr Color kGreen{30, 200, 60, 255};
// Also what an untouched part of the frame shows, so expecting it outside a sprite means nothing
// was drawn there.
constexpr Color kBlack{0, 0, 0, 255};

class SpriteRenderTest : public tutu::testing::RenderFixture {};

// The content size is the picture's size until a texture rect is set, and from then on the rect's
// size.
TEST_F(SpriteRenderTest, ContentSizeFollowsPictureAndTextureRect) {
  writePicture("wide.png", 40, 20, kRed);
  writePicture("tall.png", 12, 30, kGreen);
  auto sprite = stage::Sprite::create("wide.png");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->contentSize(), (Size{40, 20}));
  EXPECT_EQ(sprite->anchorPoint(), (stage::Vec2{0.5f, 0.5f}));

  ASSERT_TRUE(sprite->setPicture("tall.png"));
  EXPECT_EQ(sprite->contentSize(), (Size{12, 30}));
  EXPECT_EQ(sprite->picture(), "tall.png");

  // A missing picture leaves the sprite as it was.
  EXPECT_FALSE(sprite->setPicture("gone.png"));
  // A failed setPicture reports false and changes neither the name nor the size, so the sprite can
  // go on being drawn.
  EXPECT_EQ(sprite->picture(), "tall.png");
  EXPECT_EQ(sprite->contentSize(), (Size{12, 30}));

  sprite->setTextureRect(Rect{{2, 4}, {8, 10}});
  EXPECT_EQ(sprite->contentSize(), (Size{8, 10}));
  auto cut = stage::Sprite::create("wide.png", Rect{{0, 0}, {16, 5}});
  EXPECT_EQ(cut->contentSize(), (Size{16, 5}));
  EXPECT_EQ(stage::Sprite::create("gone.png"), nullptr);
}

TEST_F(SpriteRenderTest, BoundingBoxOfTurnedAndScaledSprite) {
  writePicture("plank.png", 40, 20, kRed);
  struct Case {
    float rotation, scaleX, scaleY;
    Rect box;
  };
  constexpr Case kCases[] = {
      {0, 1, 1, {{80, 90}, {40, 20}}},
      {0, 2, 0.5f, {{60, 95}, {80, 10}}},
      {90, 1, 1, {{90, 80}, {20, 40}}},
      {90, 2, 1, {{90, 60}, {20, 80}}},
      {-45, 1, 1, {{78.787f, 78.787f}, {42.426f, 42.426f}}},
  };
  for (const Case& c : kCases) {
    auto sprite = stage::Sprite::create("plank.png");
    sprite->setPosition(100, 100);
    sprite->setRotation(c.rotation);
    sprite->setScale(c.scaleX, c.scaleY);
    const Rect box = sprite->boundingBox();
    SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " scale " << c.scaleX);
    EXPECT_NEAR(box.minX(), c.box.minX(), 0.01);
    EXPECT_NEAR(box.minY(), c.box.minY(), 0.01);
    EXPECT_NEAR(box.size.width, c.box.size.width, 0.01);
    EXPECT_NEAR(box.size.height, c.box.size.height, 0.01);
  }
}

// The canvas is 960 x 640 points whatever the frame's size, and each axis has its own scale: at
// 1920 x 640 a point is 2 pixels wide and 1 high, so the square sprite is drawn twice as wide as
// it is high.
TEST_F(SpriteRenderTest, ExactFitStretchesTheCanvasOverTheFrame) {
  writePicture("dot.png", 20, 20, kRed);
  struct Case {
    int w, h;
    int centreX, centreY;
    int halfWidthPx, halfHeightPx;  // the 20-point sprite's half size in pixels
  };
  constexpr Case kCases[] = {
      {960, 640, 480, 320, 10, 10},
      {1620, 1080, 810, 540, 16, 16},  // 1.6875 pixels a point both ways
      {1920, 640, 960, 320, 20, 10},   // x and y scale on their own
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    useFrame(c.w, c.h);
    // The cases share one scene, so the sprites of the case before must go or they would still be
    // drawn.
    scene().removeAllChildren();
    scene().add(stage::Sprite::create("dot.png"))->setPosition(480, 320);
    EXPECT_TRUE(closeTo(pixelAt(c.centreX, c.centreY), kRed));
    // The probes stay a little off the edge because it may fall inside a pixel: at 1620 wide it
    // lies at 810 + 16.875 = 826.875, so 825 is surely red and 828 surely black.
    EXPECT_TRUE(closeTo(lastPixelAt(c.centreX + c.halfWidthPx - 1, c.centreY), kRed));
    EXPECT_TRUE(closeTo(lastPixelAt(c.centreX + c.halfWidthPx + 2, c.centreY), kBlack));
    EXPECT_TRUE(closeTo(lastPixelAt(c.centreX, c.centreY - c.halfHeightPx + 1), kRed));
    EXPECT_TRUE(closeTo(lastPixelAt(c.centreX, c.centreY - c.halfHeightPx - 2), kBlack));
    // The canvas corner lands on the frame corner (SDL's software blit truncates a
    // fractional edge, hence the pixel next to the very last).
    scene().add(stage::Sprite::create("dot.png"))->setPosition(950, 10);
    // Canvas y points up, so a sprite at (950, 10) fills the bottom right corner; in the 960 x 640
    // frame this reads pixel (958, 638).
    EXPECT_TRUE(closeTo(pixelAt(c.w - 2, c.h - 2), kRed));
  }
}

TEST_F(SpriteRenderTest, TextureRectAndFlipsPickThePixelsShown) {
  // Left half red, right half green; top rows of the right half black.
  writePicture("halves.png", 20, 10, [](int x, int y) {
    // Picture rows count from the top, so y < 2 is the upper edge. The three areas make the
    // picture unlike its mirror image on both axes.
    if (x < 10) return kRed;
    return y < 2 ? kBlack : kGreen;
  });
  auto* sprite = scene().add(stage::Sprite::create("halves.png"));
  sprite->setPosition(480, 320);  // covers pixels 470..489 x 315..324
  EXPECT_TRUE(closeTo(pixelAt(472, 320), kRed));
  EXPECT_TRUE(closeTo(lastPixelAt(487, 320), kGreen));
  EXPECT_TRUE(closeTo(lastPixelAt(487, 315), kBlack));  // top of the picture at the top

  sprite->setFlippedX(true);
  // Pixel 472 is the sprite's column 2, which now shows column 17 of the picture, in the green
  // half.
  EXPECT_TRUE(closeTo(pixelAt(472, 320), kGreen));
  EXPECT_TRUE(closeTo(lastPixelAt(487, 320), kRed));
  sprite->setFlippedY(true);
  // Row 324 is the sprite's last; flipped, it shows picture row 0, the black strip. Column 2 still
  // shows the right half, because both flips are on.
  EXPECT_TRUE(closeTo(pixelAt(472, 324), kBlack));

  // The flips are taken back first, so the checks below see the texture rect's effect alone.
  sprite->setFlippedX(false);
  sprite->setFlippedY(false);
  // The sprite is now 10 wide around the same centre and covers columns 475 to 484. Black at (477,
  // 315) is therefore the picture's own strip, while black at (470, 320) is the empty frame.
  sprite->setTextureRect(Rect{{10, 0}, {10, 10}});  // only the green half
  EXPECT_TRUE(closeTo(pixelAt(477, 322), kGreen));
  EXPECT_TRUE(closeTo(lastPixelAt(482, 322), kGreen));
  EXPECT_TRUE(closeTo(lastPixelAt(477, 315), kBlack));
  EXPECT_TRUE(closeTo(lastPixelAt(470, 320), kBlack));  // outside the narrower sprite
}

// The white picture takes on exactly the tint, and the dark red backdrop shows how much comes
// through. Blue at opacity 128 covers about half: red 100 * 127 / 255 = 50, blue 128. Additive
// leaves the backdrop whole and adds green 100 to it; opacity 0 leaves only the backdrop.
TEST_F(SpriteRenderTest, TintOpacityAndBlendReachThePixels) {
  writePicture("white.png", 20, 20, Color::white());
  writePicture("backdrop.png", 40, 40, Color{100, 0, 0, 255});
  scene().add(stage::Sprite::create("backdrop.png"))->setPosition(480, 320);
  auto* sprite = scene().add(stage::Sprite::create("white.png"));
  sprite->setPosition(480, 320);
  struct Case {
    Color tint;
    int opacity;
    int parentOpacity;
    stage::Blend blend;
    Color expected;
  };
  const Case kCases[] = {
      {Color::white(), 255, 255, stage::Blend::Alpha, Color::white()},
      {Color{0, 255, 0, 255}, 255, 255, stage::Blend::Alpha, Color{0, 255, 0, 255}},
      {Color{0, 0, 255, 255}, 128, 255, stage::Blend::Alpha, Color{50, 0, 128, 255}},
      {Color{0, 0, 255, 255}, 255, 128, stage::Blend::Alpha, Color{50, 0, 128, 255}},
      {Color{0, 100, 0, 255}, 255, 255, stage::Blend::Additive, Color{100, 100, 0, 255}},
      {Color::white(), 0, 255, stage::Blend::Alpha, Color{100, 0, 0, 255}},
  };
  // All four settings are made anew in each case, since the sprite and the scene carry over from
  // one to the next.
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "opacity " << c.opacity << "/" << c.parentOpacity);
    sprite->setColor(c.tint);
    sprite->setOpacity(c.opacity);
    scene().setOpacity(c.parentOpacity);
    sprite->setBlend(c.blend);
    const Color shown = pixelAt(480, 320);
    // The scene's opacity reaches both sprites. The backdrop over black fades from 100 to 50, then
    // the half-covering blue halves it again to 25.
    if (c.parentOpacity != 255) {
      // The backdrop fades too: compare with the blend of both faded layers.
      EXPECT_TRUE(closeTo(shown, Color{25, 0, 128, 255}, 4)) << testing::PrintToString(shown);
    } else {
      EXPECT_TRUE(closeTo(shown, c.expected, 4)) << testing::PrintToString(shown);
    }
  }
}

TEST_F(SpriteRenderTest, LabelSizeFollowsItsText) {
  auto label = stage::Label::create("Hi", 24);
  ASSERT_TRUE(label);
  // A copy, so it still holds the size of "Hi" once the text has changed.
  const Size shortSize = label->contentSize();
  EXPECT_GT(shortSize.width, 0);
  EXPECT_GT(shortSize.height, 20);
  label->setText("Hello, dancer");
  EXPECT_EQ(label->text(), "Hello, dancer");
  EXPECT_GT(label->contentSize().width, shortSize.width * 3);
  label->setColor(kGreen);
  label->setPosition(480, 320);
  // The scene takes the label over and `label` is left empty; from here on it is reached through
  // `shown`.
  auto* shown = scene().add(std::move(label));
  driver.step();
  // Some pixel of the text carries the tint.
  bool tinted = false;
  // Only the pixel row through the label's middle is scanned, stopping at the first match. The
  // frame is as large as the canvas, so the box's x values serve as pixel columns, and 320 is the
  // middle row whichever way y runs. The wider tolerance of 8 allows for the soft edges of the
  // letters.
  const Rect box = shown->boundingBox();
  for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()) && !tinted; ++x)
    tinted = closeTo(lastPixelAt(x, 320), kGreen, 8);
  EXPECT_TRUE(tinted);
  // An empty text is valid and takes no room at all, not even the height of a line.
  shown->setText("");
  EXPECT_EQ(shown->contentSize(), (Size{0, 0}));
}

}  // namespace
