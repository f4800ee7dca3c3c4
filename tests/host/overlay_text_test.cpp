// The host's text is rasterised at the height it is drawn: one texture pixel a frame pixel
// in any window, so a full-HD window shows it as sharp as a small one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/core/host_messages.h"
#include "tests/host/host_rig.h"
#include "tests/support/quad_recorder.h"

namespace tutu::testing {
namespace {

TEST(OverlayText, TheGateAndAToastAreDrawnOneTexturePixelAFramePixelInAnyWindow) {
  const struct { int width, height; } kWindows[] = {{960, 640}, {1920, 1080}, {1366, 768}, {2560, 1440}, {480, 320}};
  for (const auto& w : kWindows) {
    SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
    HostRig rig(host::HostOptions{.mode = host::HostMode::Family});
    rig.send(messages::savePhoto);  // nothing to save: a toast says so
    ASSERT_TRUE(rig.host->gate().ask(host::GateFor::Store, [] {}));
    rig.frame();
    QuadRecorder recorder(w.width, w.height);
    for (int frame = 0; frame < 2; ++frame) {  // the second frame draws what the first rendered
      recorder.beginFrame(stage::Color::black());
      rig.host->draw(recorder);
    }
    // The gate's title, its question, its ten keys, the toast.
    ASSERT_EQ(recorder.quads.size(), 13u);
    // Whole font sizes: within a pixel or two of the drawn size.
    const auto slack = [](float pixels) { return std::max(2.0f, 0.03f * pixels); };
    for (const QuadRecorder::Quad& text : recorder.quads) {
      EXPECT_NEAR(text.texelWidth, text.pixelWidth, slack(text.pixelWidth));
      EXPECT_NEAR(text.texelHeight, text.pixelHeight, slack(text.pixelHeight));
    }
  }
}

}  // namespace
}  // namespace tutu::testing
