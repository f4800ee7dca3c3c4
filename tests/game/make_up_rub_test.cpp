// Rubbing make-up on: each of the five ways fades its new look in over exactly 211 moves
// on target, moves elsewhere change nothing, and letting go keeps what was reached.
#include <gtest/gtest.h>

#include <tuple>

#include "tests/game/make_up_play.h"

namespace tutu::testing {
namespace {

using make_up::Mode;

struct LayerSeen {
  const char* layer;  // below the face bone
  int afterPick;
  int after210;  // one move before the step completes
  int whenDone;
};

struct RubCase {
  const char* name;
  Mode mode;
  std::string category;
  const char* tool;
  const char* target;
  const char* newPictures;  // folder of the picture the first layer takes
  std::vector<LayerSeen> layers;
  const char* rubSound;
  const char* voice;
  const char* jingle;
};

const RubCase kRubCases[] = {
    {"lashes",
     Mode::Lashes,
     kLashes,
     "eyeLiner",
     "dummy2",
     "makeUp/lashes/",
     {{"shadowBone/lashes_0", 0, 210, 255}, {"shadowBone/lashes", 255, 45, 0}},
     "sounds/hospital/cotton-rubbing.mp3",
     "sounds/makeUp/speaking/1.mp3",
     "sounds/makeUp/1.mp3"},
    {"eyeShadow",
     Mode::EyeShadow,
     kShadow,
     "brush",
     "dummy1",
     "makeUp/shadow1/",
     {{"shadowBone/eyeShadow", 0, 210, 255}, {"eyeBlinkBone/shadowClose", 0, 210, 255}},
     "sounds/hospital/cotton-rubbing.mp3",
     "sounds/makeUp/speaking/2.mp3",
     "sounds/makeUp/2.mp3"},
    // "lipss1" fades in with the colour: it must never wrap round to transparent.
    {"lipstick",
     Mode::Lipstick,
     kLipstick,
     "lipStick",
     "dummy3",
     "makeUp/lipsStick/",
     {{"lipsBone/lipss_0", 0, 210, 255},
      {"lipsBone/lipss1_0", 0, 210, 255},
      {"lipsBone/lipss1", 0, 210, 255},
      {"lipsBone/lipss", 255, 45, 0}},
     "sounds/handSpa/rubbing-sound.mp3",
     "sounds/makeUp/speaking/3.mp3",
     "sounds/makeUp/3.mp3"},
    {"gloss",
     Mode::Gloss,
     kGloss,
     "lipStick",
     "dummy3",
     "makeUp/lipsStick1/",
     {{"lipsBone/lipss_0", 0, 210, 255},
      {"lipsBone/lipss1_0", 0, 210, 255},
      {"lipsBone/lipss1", 0, 210, 255},
      {"lipsBone/lipss", 255, 45, 0}},
     "sounds/handSpa/rubbing-sound.mp3",
     "sounds/makeUp/speaking/4.mp3",
     "sounds/makeUp/4.mp3"},
    {"blush",
     Mode::Blush,
     kBlush,
     "foam",
     "dummy4",
     "makeUp/blushOn/",
     {{"blushOn", 0, 210, 255}},
     "sounds/handSpa/cotton-rubbing.mp3",
     "sounds/makeUp/speaking/5.mp3",
     "sounds/makeUp/5.mp3"},
};

void PrintTo(const RubCase& c, std::ostream* os) { *os << c.name; }

class MakeUpRub : public ::testing::TestWithParam<std::tuple<RubCase, int>> {
 protected:
  const RubCase& c = std::get<0>(GetParam());
  MakeUpVisit visit{std::get<1>(GetParam())};

  void expectLayers(int LayerSeen::*value, const char* when) const {
    for (const LayerSeen& l : c.layers) EXPECT_EQ(visit.opacity(kFace + l.layer), l.*value) << l.layer << " " << when;
  }
};

TEST_P(MakeUpRub, FadesInOverExactly211MovesOnTargetAndKeepsWhatALetGoReached) {
  visit.wake();
  const int item = 6;  // on the second page
  visit.choose(c.category, item);
  EXPECT_EQ(visit.picture(kFace + c.layers.front().layer), c.newPictures + std::to_string(item) + ".png");
  expectLayers(&LayerSeen::afterPick, "after the pick");
  EXPECT_TRUE(visit.visible(c.tool));
  EXPECT_TRUE(visit.makeUp().isToolEnabled(c.mode));

  // Held up in the air, the tool follows the finger and changes nothing.
  visit.grab(c.tool);
  EXPECT_TRUE(visit.makeUp().isToolGrabbed(c.mode));
  visit.wander(30);
  expectLayers(&LayerSeen::afterPick, "after moves off her face");
  EXPECT_FALSE(visit.playing(c.rubSound));
  stage::Node* tool = visit.node(c.tool);
  const stage::Vec2 held = tool->parent()->convertToWorldSpace(tool->position());
  EXPECT_NEAR(held.x, 676, 1) << "the tool does not follow the finger";
  EXPECT_NEAR(held.y, 560, 1);

  // On her face the sound starts; wandering off again keeps it but rubs nothing.
  visit.rubAt(c.target, 100);
  EXPECT_EQ(visit.opacity(kFace + c.layers.front().layer), c.layers.front().afterPick ? 155 : 100);
  EXPECT_TRUE(visit.playing(c.rubSound));
  visit.wander(20);
  EXPECT_EQ(visit.opacity(kFace + c.layers.front().layer), c.layers.front().afterPick ? 155 : 100);
  EXPECT_TRUE(visit.playing(c.rubSound)) << "the rub sound stopped off target";

  // Let go: the tool goes home and can only be taken again once it lies there.
  visit.letGo();
  EXPECT_FALSE(visit.playing(c.rubSound));
  EXPECT_FALSE(visit.makeUp().isToolEnabled(c.mode)) << "a returning tool can be taken";
  visit.game.advance(kToolBack);
  EXPECT_TRUE(visit.atHome(c.tool, make_up::rule(c.mode).home));
  EXPECT_TRUE(visit.makeUp().isToolEnabled(c.mode));
  EXPECT_EQ(visit.opacity(kFace + c.layers.front().layer), c.layers.front().afterPick ? 155 : 100);

  visit.grab(c.tool);
  visit.rubAt(c.target, 110);
  expectLayers(&LayerSeen::after210, "after 210 moves");
  EXPECT_TRUE(visit.makeUp().isToolGrabbed(c.mode));
  visit.rubAt(c.target, 1);
  expectLayers(&LayerSeen::whenDone, "when done");
  EXPECT_FALSE(visit.makeUp().isToolEnabled(c.mode));
  EXPECT_FALSE(visit.makeUp().isToolGrabbed(c.mode));
  EXPECT_FALSE(visit.playing(c.rubSound));
  visit.rubAt(c.target, 5);
  visit.letGo();
  expectLayers(&LayerSeen::whenDone, "after more rubs");

  visit.game.advance(kFinale);
  EXPECT_FALSE(visit.visible(c.tool));
  EXPECT_EQ(visit.played(c.voice), 1);
  EXPECT_EQ(visit.played(c.jingle), 1);
  EXPECT_TRUE(visit.pulsing("camera")) << "the camera does not invite a photo";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MakeUpRub, ::testing::Combine(::testing::ValuesIn(kRubCases), ::testing::Values(kNoBanner, kPhoneBanner)),
    [](const auto& p) {
      return std::string(std::get<0>(p.param).name) + "_" + bannerName({std::get<1>(p.param), p.index});
    });

// Her own lashes and lips come back whole whenever a new style is picked, and the new one
// fades in over them from nothing.
struct Restyle {
  const char* name;
  std::string category;
  const char* tool;
  const char* target;
  const char* own;       // the layout's picture of her own
  const char* style;     // the style fading in over it
  const char* pictures;  // the style's folder
};
const Restyle kRestyles[] = {
    {"lashes", kLashes, "eyeLiner", "dummy1", "shadowBone/lashes", "shadowBone/lashes_0", "makeUp/lashes/"},
    {"lips", kGloss, "lipStick", "dummy3", "lipsBone/lipss", "lipsBone/lipss_0", "makeUp/lipsStick1/"},
};
void PrintTo(const Restyle& r, std::ostream* os) { *os << r.name; }

class MakeUpRestyle : public ::testing::TestWithParam<std::tuple<Restyle, int>> {};

TEST_P(MakeUpRestyle, ANewStyleBringsHerOwnBackAndFadesInOverIt) {
  const Restyle& r = std::get<0>(GetParam());
  MakeUpVisit visit{std::get<1>(GetParam())};
  visit.wake();
  visit.apply(r.category, 3, r.tool, r.target);
  ASSERT_EQ(visit.opacity(kFace + r.own), 0);
  ASSERT_EQ(visit.opacity(kFace + r.style), 255);

  visit.choose(r.category, 8);
  EXPECT_EQ(visit.opacity(kFace + r.own), 255) << "her own did not come back";
  EXPECT_EQ(visit.opacity(kFace + r.style), 0);
  EXPECT_EQ(visit.picture(kFace + r.style), std::string(r.pictures) + "8.png");
  visit.grab(r.tool);
  visit.rubAt(r.target, 60);
  EXPECT_EQ(visit.opacity(kFace + r.own), 195);
  EXPECT_EQ(visit.opacity(kFace + r.style), 60);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, MakeUpRestyle,
    ::testing::Combine(::testing::ValuesIn(kRestyles), ::testing::Values(kNoBanner, kPhoneBanner)), [](const auto& p) {
      return std::string(std::get<0>(p.param).name) + "_" + bannerName({std::get<1>(p.param), p.index});
    });

}  // namespace
}  // namespace tutu::testing
