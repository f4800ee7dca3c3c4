// The make-up table played as a child plays it: the category buttons, the pages of the
// column, the stones, the dancer's closed eyes under the brush, her chatter, the way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "stage/particle/particle_system.h"
#include "tests/game/front_play.h"
#include "tests/game/make_up_play.h"

namespace tutu::testing {
namespace {

using make_up::Mode;

class MakeUpPlay : public ::testing::TestWithParam<int> {
 protected:
  MakeUpVisit visit{GetParam()};

  // Goes by category, then by item number, so the result can be compared directly with a list from
  // icons().
  std::vector<std::string> visibleIcons() const {
    std::vector<std::string> shown;
    for (const char* category : {"blush", "lipstick", "gloss", "shadow", "stones", "lashes"})
      for (int n = 1; n <= 8; ++n) {
        const std::string name = std::string("icon_") + category + "_" + std::to_string(n);
        // A category's icons exist once it has been shown.
        if (const stage::Node* icon = visit.game.findNode(name); icon && icon->isVisible()) shown.push_back(name);
      }
    return shown;
  }
  // Names one page of four icons: first = 1 gives items 1 to 4, first = 5 gives 5 to 8.
  static std::vector<std::string> icons(const char* category, int first) {
    std::vector<std::string> names;
    for (int n = first; n < first + 4; ++n) names.push_back(std::string("icon_") + category + "_" + std::to_string(n));
    return names;
  }
};

TEST_P(MakeUpPlay, EveryToolLiesWholeOnTheTableWhereItRests) {
  visit.wake();
  const std::pair<std::string, const char*> tools[] = {
      {kLashes, "eyeLiner"}, {kShadow, "brush"}, {kLipstick, "lipStick"}, {kBlush, "foam"}};
  for (const auto& [category, tool] : tools) {
    visit.choose(category, 1);
    visit.game.advance(1.0);
    const stage::Node* t = visit.node(tool);
    ASSERT_TRUE(t->isVisible()) << tool;
    const stage::Size s = t->contentSize();
    // A turned or flipped tool may have its own origin at the top, so the lower of two opposite
    // corners counts.
    const stage::Vec2 low = t->convertToWorldSpace({0, 0}), high = t->convertToWorldSpace({s.width, s.height});
    EXPECT_GE(std::min(low.y, high.y), 0) << tool << " is cut off by the bottom of the screen";
  }
}

TEST_P(MakeUpPlay, CategoryButtonsAnswerOnlyOnceTheyHaveWoken) {
  // One second is short of the 1.5 s the buttons need to wake; the 0.6 s further down carries the
  // clock past it.
  visit.game.advance(1.0);
  visit.tap(kBlush);
  EXPECT_FALSE(visit.visible("itemsGrid"));
  EXPECT_TRUE(visibleIcons().empty());
  EXPECT_EQ(visit.played("sounds/selection.mp3"), 0);

  visit.game.advance(0.6);
  visit.tap(kShadow);
  EXPECT_TRUE(visit.visible("itemsGrid"));
  EXPECT_TRUE(visit.visible("up"));
  EXPECT_TRUE(visit.visible("down"));
  EXPECT_EQ(visibleIcons(), icons("shadow", 1));
  EXPECT_EQ(visit.played("sounds/selection.mp3"), 1);
}

TEST_P(MakeUpPlay, BothArrowsFlipBetweenTheTwoPagesWithoutSparkleOrDrag) {
  visit.wake();
  visit.tap(kGloss);
  // The pages run 1, 0, 1, 0, 1, 0. Pressing the same arrow twice shows that it toggles rather
  // than moving one way and stopping at the end.
  for (const char* arrow : {"up", "up", "down", "down", "up", "down"}) {
    const int before = visit.makeUp().gridPage();
    visit.tap(arrow);
    EXPECT_EQ(visit.makeUp().gridPage(), 1 - before) << arrow;
    // before is the page just left: coming from page 1 shows items from 1, coming from page 0
    // shows items from 5.
    EXPECT_EQ(visibleIcons(), icons("gloss", before ? 1 : 5)) << arrow;
  }
  auto* sparkle = dynamic_cast<stage::ParticleSystem*>(visit.node("touchSparkle"));
  ASSERT_NE(sparkle, nullptr);
  const stage::Vec2 rest = sparkle->position();
  // The touch is played by hand because a tap has no move in it, and the move is what could drag
  // the sparkle along.
  visit.game.touchBegin(visit.game.centreOf("up"));
  visit.game.step();
  visit.game.touchMove({500, 500});
  visit.game.step();
  visit.game.touchEnd({500, 500});
  EXPECT_FALSE(sparkle->isEmitting()) << "the arrow's touch sparkled";
  EXPECT_EQ(sparkle->position(), rest) << "the arrow's touch went on as a drag";
}

TEST_P(MakeUpPlay, ACategoryChosenWhileAToolIsArmedPutsItAwayAndKeepsThePage) {
  visit.wake();
  // Item 6 is on the second page, so a reset to the first page would show in the icons after the
  // next category.
  visit.choose(kLipstick, 6);
  ASSERT_TRUE(visit.visible("lipStick"));
  ASSERT_EQ(visit.makeUp().gridPage(), 1);
  visit.tap(kBlush);
  EXPECT_FALSE(visit.visible("lipStick"));
  EXPECT_FALSE(visit.makeUp().isToolEnabled(Mode::Lipstick));
  EXPECT_EQ(visibleIcons(), icons("blush", 5)) << "the page was reset";
  visit.grab("lipStick");
  EXPECT_FALSE(visit.makeUp().isToolGrabbed(Mode::Lipstick)) << "a put-away tool was taken";
  visit.letGo();

  // A tool on its way back from a let-go stays put away too.
  visit.choose(kLipstick, 2);
  visit.grab("lipStick");
  // Ten moves are far from the 211 that finish the step, so letting go sends the lipstick home
  // with its work undone.
  visit.rubAt("dummy3", 10);
  visit.letGo();
  // The tap comes one frame into the way back. Waiting kToolBack then outlasts the whole trip, so
  // a late arming at its end would be caught.
  visit.tap(kShadow);
  visit.game.advance(kToolBack);
  EXPECT_FALSE(visit.makeUp().isToolEnabled(Mode::Lipstick)) << "the returning lipstick armed itself again";
  EXPECT_FALSE(visit.visible("lipStick"));
  EXPECT_FLOAT_EQ(visit.node("lipStick")->scaleX(), 1.0f);
}

TEST_P(MakeUpPlay, AStoneFliesLocksTheButtonsLandsOnBothCheeksAndALaterOneReplacesThem) {
  visit.wake();
  visit.choose(kStones, 3);
  EXPECT_TRUE(visit.visible("selecstones"));
  EXPECT_EQ(visit.picture("selecstones"), "makeUp/stones/3.png");
  EXPECT_TRUE(visit.makeUp().isCategoryLocked());
  EXPECT_TRUE(visibleIcons().empty());
  // With 0.2 s of the 0.5 s flight gone, the tap below still falls within it.
  visit.game.advance(0.2);
  visit.tap(kBlush);
  EXPECT_FALSE(visit.visible("itemsGrid")) << "a category answered while the stone flew";

  visit.game.advance(kStoneFlight);
  for (const char* side : {"rightStone", "leftStone"}) {
    EXPECT_TRUE(visit.visible(kFace + side)) << side;
    EXPECT_EQ(visit.picture(kFace + side), "makeUp/stones/3.png") << side;
  }
  EXPECT_FALSE(visit.visible("selecstones"));
  // The flying stone is one node used for every flight, so it has to be back at its start before
  // the next pick.
  EXPECT_EQ(visit.node("selecstones")->position(), make_up::kStoneRest);
  EXPECT_FALSE(visit.makeUp().isCategoryLocked());
  EXPECT_EQ(visit.played("sounds/dressUp/speaking/2.mp3"), 1);
  // This check itself plays 40 frames, looking for a scale above 1.02, so time moves on here.
  EXPECT_TRUE(visit.pulsing("camera"));

  visit.placeStone(7);
  for (const char* side : {"rightStone", "leftStone"}) EXPECT_EQ(visit.picture(kFace + side), "makeUp/stones/7.png");

  // Another item ends the camera's invitation.
  visit.choose(kBlush, 1);
  EXPECT_FALSE(visit.pulsing("camera"));
}

TEST_P(MakeUpPlay, SheClosesHerEyesUnderTheShadowBrushAndOpensThemWhenItIsPutDown) {
  visit.wake();
  visit.choose(kShadow, 4);
  visit.grab("brush");
  // Nothing is rubbed during this second: holding the brush is enough to close her eyes.
  visit.game.advance(1.0);
  EXPECT_TRUE(visit.visible(kFace + "eyeBlinkBone")) << "her eyes are open under the brush";
  visit.rubAt("dummy1", 20);
  EXPECT_TRUE(visit.visible(kFace + "eyeBlinkBone"));
  // Each move on target adds one step of opacity, so 20 moves give 20; the lid's shadow is painted
  // along with the one on her open eye.
  EXPECT_EQ(visit.opacity(kFace + "eyeBlinkBone/shadowClose"), 20);
  visit.letGo();
  visit.game.advance(0.5);
  EXPECT_FALSE(visit.visible(kFace + "eyeBlinkBone"));
  EXPECT_TRUE(visit.visible(kFace + "shadowBone")) << "the shadow on her open lids is hidden";
}

TEST_P(MakeUpPlay, TheDancerGreetsInFullAndThenChattersEveryThirteenSeconds) {
  const std::string greeting = "dress-up/speaking/start.mp3";
  visit.game.step();
  EXPECT_EQ(visit.played(greeting), 1);
  visit.game.advance(1.0);
  EXPECT_TRUE(visit.playing(greeting)) << "her greeting was cut";

  // Counts the sounds whose path starts with the speaking folder, leaving out the greeting, which
  // lies there too. rfind with position 0 matches at the start only.
  const auto chatter = [&] {
    int n = 0;
    for (const std::string& s : visit.game.sounds()) n += s.rfind("dress-up/speaking/", 0) == 0 && s != greeting;
    return n;
  };
  // The checks close in on each remark from both sides: none at 2.9 s, one at 3.1 s, still one at
  // 15.9 s, two at 16.1 s. That puts them at about 3 s and 13 s later.
  visit.game.advance(1.9);  // 2.9 s in
  EXPECT_EQ(chatter(), 0);
  visit.game.advance(0.2);
  EXPECT_EQ(chatter(), 1);
  visit.game.advance(12.8);
  EXPECT_EQ(chatter(), 1);
  visit.game.advance(0.2);
  EXPECT_EQ(chatter(), 2);
}

INSTANTIATE_TEST_SUITE_P(Banner, MakeUpPlay, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

// Home and next answer whatever the table is doing.
struct WayOut {
  const char* name;
  const char* button;
  const char* scene;
  // Whether leaving by this button must ask the host to load an interstitial.
  bool interstitial;
};
const WayOut kWaysOut[] = {
    {"home", "home", "GamePlaySceneSelection", false},
    {"next", "next", "GamePlaySceneHairSalon", true},
};
// The values index kMoments in wayOutName, so both lists must keep the same order and length.
enum class Moment { FirstFrame, StoneInFlight, ToolArmed };

class MakeUpWayOut : public ::testing::TestWithParam<std::tuple<WayOut, Moment, int>> {};

TEST_P(MakeUpWayOut, LeavesAtOnce) {
  const auto& [way, moment, banner] = GetParam();
  MakeUpVisit visit{banner};
  visit.game.step();
  // The first-frame case skips the wait, so home and next are tapped while the category buttons
  // are still asleep.
  if (moment != Moment::FirstFrame) {
    visit.wake();
    // Choosing ends one frame after the icon's tap, so the stone is still in the air when the way
    // out is tapped.
    if (moment == Moment::StoneInFlight) visit.choose(kStones, 2);
    if (moment == Moment::ToolArmed) visit.choose(kLashes, 3);
  }
  // Cleared after the setup, so the interstitial count below covers just the way out.
  visit.game.clearHostLog();
  visit.tap(way.button);
  // Not an exact count: choosing a category in the setup has already played this same sound.
  EXPECT_GT(visit.played("sounds/selection.mp3"), 0);
  const auto sent = visit.game.hostMessageNames();
  EXPECT_EQ(occurrences(sent, "loadAdMobInterstitial"), way.interstitial ? 1 : 0);
  visit.game.advance(0.6);
  EXPECT_EQ(visit.game.sceneName(), way.scene);
}

// Builds names such as home_stoneFlying_ followed by the banner's part. gtest needs them unique,
// so all three parameters go in. bannerName expects a parameter info of its own, made here from
// the height and the index.
std::string wayOutName(const ::testing::TestParamInfo<MakeUpWayOut::ParamType>& p) {
  static const char* const kMoments[] = {"atOnce", "stoneFlying", "toolArmed"};
  return std::string(std::get<0>(p.param).name) + "_" + kMoments[static_cast<int>(std::get<1>(p.param))] + "_" +
         bannerName({std::get<2>(p.param), p.index});
}

INSTANTIATE_TEST_SUITE_P(Buttons, MakeUpWayOut,
                         ::testing::Combine(::testing::ValuesIn(kWaysOut),
                                            ::testing::Values(Moment::FirstFrame, Moment::StoneInFlight,
                                                              Moment::ToolArmed),
                                            ::testing::Values(kNoBanner, kPhoneBanner)),
                         wayOutName);

// gtest finds this through the argument's namespace and prints the name in failures instead of the
// struct's raw bytes.
void PrintTo(const WayOut& w, std::ostream* os) { *os << w.name; }

}  // namespace
}  // namespace tutu::testing

namespace tutu::testing {
namespace {

// The other tests here open the table directly; this one arrives through the hub, so it also
// covers touches working again after the scene change.
TEST(MakeUpRoute, TheHubsThirdButtonOpensTheMakeUpTable) {
  GameHarness game;
  ASSERT_TRUE(reachHub(game));
  game.tap("three");
  EXPECT_TRUE(settledIn(game, "GamePlaySceneMakeUp", 2));
  // The category buttons sleep at first on this route too, so a tap before this wait would go
  // unanswered.
  game.advance(kButtonsWake);
  game.tap("btn3");
  game.step();
  EXPECT_TRUE(game.node("icon_shadow_1")->isVisible()) << "the table does not answer after the hub's fade";
}

}  // namespace
}  // namespace tutu::testing
