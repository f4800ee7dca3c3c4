// The make-up as drawn: every style shows on the close-up face where it belongs.
// With TUTU_MAKEUP_SHOTS set to a folder, each look is also saved there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "stage/render/renderer.h"
#include "tests/game/make_up_play.h"
#include "tests/support/screen_probe.h"

namespace tutu::testing {
namespace {

// The hand's hint after a pick-up has come and gone.
constexpr double kHintOver = 2.0;

class MakeUpOnScreen : public ::testing::TestWithParam<int> {
 protected:
  MakeUpVisit visit{GetParam(), {.launch = false, .render = true}};
  ScreenProbe screen_{"TUTU_MAKEUP_SHOTS", std::string("makeup-") + (GetParam() ? "banner-" : "")};

  void look(const std::string& name) {
    screen_.look(name, [this] { visit.game.step(); });
  }
  Pixel around(stage::Vec2 p, int half = 2) const { return screen_.around(p, half); }
  // A point of a face layer's picture (its own pixels, y down from its top left), on screen.
  stage::Vec2 onScreen(const std::string& layer, stage::Vec2 pixel) const {
    stage::Node* n = visit.node(layer);
    return n->convertToWorldSpace({pixel.x, n->contentSize().height - pixel.y});
  }
  static int distance(Pixel a, Pixel b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
};

// Where each style must show, in its own picture's pixels, and the colour it must bring.
struct Spot {
  const char* what;
  const char* layer;
  stage::Vec2 pixel;
};
const Spot kSpots[] = {
    {"blush on her right cheek", "blushOn", {27, 20}},   {"blush on her left cheek", "blushOn", {123, 20}},
    {"lipstick on her lower lip", "lipss_0", {14, 16}},  {"shadow over her right eye", "eyeShadow", {29, 12}},
    {"shadow over her left eye", "eyeShadow", {89, 12}},
};

TEST_P(MakeUpOnScreen, TwoFullLooksShowEveryStyleInItsPlace) {
  visit.wake();
  visit.game.advance(0.3);
  look("0-bare");
  std::vector<Pixel> bare;
  for (const Spot& s : kSpots) bare.push_back(around(onScreen(s.layer, s.pixel)));

  struct Look {
    const char* name;
    int blush, lipCategory, lips, shadow, lashes, stone;
  };
  for (const Look& l : {Look{"1-rose", 1, 1, 1, 2, 3, 1}, Look{"2-party", 6, 2, 8, 7, 8, 3}}) {
    visit.tap(kBlush);
    look(std::string(l.name) + "-grid");
    visit.apply(kBlush, l.blush, "foam", "dummy4");
    visit.apply(l.lipCategory == 1 ? kLipstick : kGloss, l.lips, "lipStick", "dummy3");
    visit.choose(kShadow, l.shadow);
    visit.grab("brush");
    visit.rubAt("dummy1", 120);
    look(std::string(l.name) + "-brushing");
    visit.rubAt("dummy1", kMovesToFinish - 120);
    visit.letGo();
    visit.game.advance(kFinale);
    visit.apply(kLashes, l.lashes, "eyeLiner", "dummy2");
    visit.choose(kStones, l.stone);
    visit.game.advance(0.25);
    look(std::string(l.name) + "-stone-flying");
    visit.game.advance(kStoneFlight);
    visit.game.advance(1.2);
    look(std::string(l.name) + "-laughing");  // eyes shut: the shadow shows on her lids
    visit.game.advance(3.4);                  // her laugh is over: eyes open, the stars gone
    // Back in the close view, as after a rub, to look at the face.
    visit.choose(kLashes, l.lashes);
    visit.grab("eyeLiner");
    visit.letGo();
    visit.game.advance(kHintOver);
    look(l.name);
    for (std::size_t i = 0; i < std::size(kSpots); ++i) {
      const Pixel now = around(onScreen(kSpots[i].layer, kSpots[i].pixel));
      EXPECT_GT(distance(now, bare[i]), 60) << l.name << ": no " << kSpots[i].what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Banner, MakeUpOnScreen, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
