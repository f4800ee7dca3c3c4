// What the player sees of the host: the banner strip exactly in the band the game leaves free,
// the veil of an interstitial over the whole game, a toast at the bottom that goes by itself.
#include <gtest/gtest.h>

#include "game/core/host_messages.h"
#include "host/host_tables.h"
#include "stage/director/director.h"
#include "stage/render/sdl_renderer.h"
#include "tests/host/host_rig.h"

namespace tutu::testing {
namespace {

class HostOverlayDrawing : public ::testing::Test {
 protected:
  HostOverlayDrawing() {
    renderer = stage::SdlRenderer::createSoftware(960, 640);
    stage::director().setRenderer(renderer.get());
  }
  ~HostOverlayDrawing() override { stage::director().setRenderer(nullptr); }

  stage::Color pixel(int x, int y) {
    stage::Image image;
    EXPECT_TRUE(renderer->readPixels(image));
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  HostRig rig;
  std::unique_ptr<stage::SdlRenderer> renderer;
};

constexpr stage::Color kGameBackground = stage::Color::black();

TEST_F(HostOverlayDrawing, BannerStripFillsTheFreeBandOnly) {
  rig.send(messages::loadAdMobBanner);
  rig.send(messages::showAd);
  rig.runFor(1);
  ASSERT_EQ(rig.host->bannerHeight(), 64);
  EXPECT_EQ(pixel(480, 0), host::colors::bannerStrip);
  EXPECT_EQ(pixel(900, 63), host::colors::bannerStrip);
  EXPECT_EQ(pixel(480, 64), kGameBackground);
  rig.send(messages::hideAd);
  rig.frame();
  EXPECT_EQ(pixel(480, 10), kGameBackground);
}

TEST_F(HostOverlayDrawing, InterstitialVeilsTheWholeGameUntilClosed) {
  rig.send(messages::loadAdMobInterstitial);
  rig.runFor(1);
  ASSERT_TRUE(rig.host->interstitialShown());
  for (stage::Vec2 corner : {stage::Vec2{2, 2}, stage::Vec2{957, 637}}) {
    EXPECT_NE(pixel(static_cast<int>(corner.x), static_cast<int>(corner.y)), kGameBackground);
  }
  rig.runFor(5);
  EXPECT_EQ(pixel(2, 2), kGameBackground);
}

TEST_F(HostOverlayDrawing, ToastShowsAtTheBottomCentreForAboutTwoSeconds) {
  rig.send(messages::savePhoto);
  rig.frame();
  const int x = 480, y = 640 - 32 - 20;  // inside the pill, clear of its text's middle
  const auto onToast = [&] { return pixel(x, y + 10) != kGameBackground; };
  EXPECT_TRUE(onToast());
  EXPECT_EQ(pixel(480, 320), kGameBackground);
  rig.runFor(1.5);
  EXPECT_TRUE(onToast());
  rig.runFor(0.6);
  EXPECT_FALSE(onToast());
}

}  // namespace
}  // namespace tutu::testing
