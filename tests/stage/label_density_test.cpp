// Text at the frame's density: a full-HD frame draws labels rasterised at 2x, one texture
// pixel a frame pixel, while their size in points (and so every layout) stays as at 1x.
#include <SDL.h>
#include <gtest/gtest.h>

#include "stage/node/label.h"
#include "stage/render/surface_texture.h"
#include "stage/resource/texture_cache.h"
#include "tests/support/quad_recorder.h"
#include "tests/support/render_fixture.h"

namespace {

using stage::Label;
using tutu::testing::QuadRecorder;

class LabelDensity : public tutu::testing::RenderFixture {
 protected:
  ~LabelDensity() override { stage::textures().pickDensity(1); }

  static SDL_Surface* pixels(const Label& label) {
    const auto* texture = dynamic_cast<const stage::SurfaceTexture*>(label.texture().get());
    return texture ? texture->surface() : nullptr;
  }
  // Draws the label as the director does in a frame of `pixelsPerPoint` (design y up).
  static QuadRecorder::Quad drawn(Label& label, float pixelsPerPoint) {
    QuadRecorder recorder(static_cast<int>(960 * pixelsPerPoint), static_cast<int>(640 * pixelsPerPoint));
    stage::DrawContext ctx{recorder, stage::Affine{pixelsPerPoint, 0, 0, -pixelsPerPoint, 0, 640 * pixelsPerPoint}};
    label.draw(ctx, stage::Affine::identity(), 255);
    EXPECT_EQ(recorder.quads.size(), 1u);
    return recorder.quads.empty() ? QuadRecorder::Quad{} : recorder.quads.front();
  }
};

TEST_F(LabelDensity, At2xTheTextureDoublesEachWayAndTheSizeInPointsStays) {
  const struct {
    const char* text;
    float fontSize;
  } kCases[] = {
      {"Hi", 24},
      {"Hello, dancer", 30},
      {"Parents only: what is 7 + 5?", 48},
      {"Your photo was saved to the gallery", 14},  // long and small: rounding adds up along it
      {"Danse, équipe! \xE2\x9C\x93", 20},          // accents and a check mark
      {"Tiny", 0.4f},                               // below a pixel: one pixel still
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    stage::textures().pickDensity(1);
    auto at1 = Label::create(c.text, c.fontSize);
    stage::textures().pickDensity(2);
    auto at2 = Label::create(c.text, c.fontSize);
    ASSERT_TRUE(pixels(*at1) && pixels(*at2));
    const stage::Size size = at1->contentSize();
    EXPECT_EQ(pixels(*at1)->w, size.width);
    EXPECT_EQ(pixels(*at1)->h, size.height);
    EXPECT_NEAR(at2->contentSize().width, size.width, 1);
    EXPECT_NEAR(at2->contentSize().height, size.height, 1);
    EXPECT_NEAR(pixels(*at2)->w, 2 * size.width, 2);
    EXPECT_NEAR(pixels(*at2)->h, 2 * size.height, 2);
  }
}

// A label can be made before the density is picked (or the density change under it): its
// next draw renders it at the density in force, once, without moving it.
TEST_F(LabelDensity, ALabelFollowsTheDensityInForceWhenDrawn) {
  auto label = Label::create("Hello, dancer", 30);
  const stage::Size size = label->contentSize();
  for (int density : {2, 1, 2}) {
    SCOPED_TRACE(density);
    stage::textures().pickDensity(static_cast<float>(density));
    const auto quad = drawn(*label, static_cast<float>(density));
    EXPECT_NEAR(quad.sharpnessX(), 1, 0.02) << "text scaled, not rendered at the frame's density";
    EXPECT_NEAR(quad.sharpnessY(), 1, 0.02);
    EXPECT_EQ(label->contentSize(), size);
    const stage::Texture* rendered = label->texture().get();
    drawn(*label, static_cast<float>(density));
    EXPECT_EQ(label->texture().get(), rendered) << "rendered again although nothing changed";
  }
  // A new text is rendered at the density in force at once.
  label->setText("Bravo");
  ASSERT_TRUE(pixels(*label));
  EXPECT_NEAR(pixels(*label)->w, 2 * label->contentSize().width, 2);
}

// Text drawn at its own scale (the host's, in frame pixels) is rasterised at that scale.
TEST_F(LabelDensity, AnOwnScaleOverridesTheDensity) {
  stage::textures().pickDensity(2);
  auto label = Label::create("Grown-ups only", 48);
  const stage::Size size = label->contentSize();
  for (float scale : {0.5f, 1.25f, 3.0f}) {
    SCOPED_TRACE(scale);
    label->setPixelsPerPoint(scale);
    const auto quad = drawn(*label, scale);
    EXPECT_NEAR(quad.sharpnessX(), 1, 0.03);
    EXPECT_NEAR(quad.sharpnessY(), 1, 0.03);
    EXPECT_EQ(label->contentSize(), size);
  }
}

}  // namespace
