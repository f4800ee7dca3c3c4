// Leaving the hair salon: "next" and "home" answer at every moment of a visit, "next" asks for
// the interstitial, and nothing under "next" hears its touch; the hub's fourth button opens it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/scene_base/routes.h"
#include "tests/game/hair_salon_play.h"

namespace tutu::testing {
namespace {

namespace a = hair_salon_assets;
using hair_salon::Tool;

// Moments of a visit, reached as a child would.
struct Moment {
  const char* name;
  std::function<void(SalonVisit&)> reach;
};

const Moment kMoments[] = {
    {"intro", [](SalonVisit& v) { v.game.advance(0.5); }},
    {"shampooHeld",
     [](SalonVisit& v) {
       v.washUpTo(Tool::Shampoo);
       v.pressBar(1);
       v.grab("shampoo");
       v.rubHead(20);
       v.letGo();
     }},
    {"germs", [](SalonVisit& v) { v.washEverything(); }},
    {"styling",
     [](SalonVisit& v) {
       v.washEverything();
       v.tapGermsAway();
       v.openCatalogue("btn4");
     }},
};

struct LeaveCase {
  const char* button;
  bool interstitial;
  const char* leadsTo;  // the scene that runs once the fade is over
};

class SalonLeaving : public ::testing::TestWithParam<std::tuple<int, LeaveCase>> {};

TEST_P(SalonLeaving, NextAndHomeAnswerAtEveryMoment) {
  const auto& [banner, c] = GetParam();
  for (const Moment& m : kMoments) {
    SCOPED_TRACE(m.name);
    SalonVisit visit(banner);
    m.reach(visit);
    visit.game.clearHostLog();
    const int buttons = visit.played(a::buttonSound);
    visit.game.tap(c.button);
    EXPECT_EQ(visit.played(a::buttonSound), buttons + 1);
    const auto names = visit.game.hostMessageNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "loadAdMobInterstitial"), c.interstitial ? 1 : 0);
    visit.game.advance(0.6);
    EXPECT_EQ(visit.game.sceneName(), c.leadsTo);
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, SalonLeaving,
                         ::testing::Combine(::testing::Values(kNoBanner, kPhoneBanner),
                                            ::testing::Values(LeaveCase{"next", true, "GamePlaySceneHospital"},
                                                              LeaveCase{"home", false, "GamePlaySceneSelection"})),
                         [](const auto& p) {
                           return std::string(std::get<1>(p.param).button) +
                                  (std::get<0>(p.param) ? "Banner" : "NoBanner");
                         });

class SalonNext : public SalonTest {};

TEST_P(SalonNext, NothingUnderNextHearsItsTouch) {
  SalonVisit visit(GetParam());
  visit.washUpTo(Tool::Shampoo);
  visit.pressBar(1);
  // The shampoo and a style icon brought right under "next".
  stage::Node* next = visit.node("hairSalon/next");
  visit.node("hairSalon/shampoo")->setPosition(next->position());
  stage::Node* board = visit.node("hairSalon/grid1");
  board->setPosition(next->position() - visit.node("grid1/h1")->position());
  const int buttons = visit.played(a::buttonSound);
  // The scene is on its way out after the touch; what it did is read from it while it fades.
  const GamePlaySceneHairSalon& salon = visit.salon();
  const stage::Node* flying = visit.node("hairSalon/selecHair");
  const stage::Vec2 parked = flying->position();
  visit.game.touchBegin(visit.game.centreOf("hairSalon/next"));
  EXPECT_FALSE(salon.isToolGrabbed(Tool::Shampoo));
  EXPECT_EQ(flying->position(), parked) << "no style took off from the finger";
  EXPECT_EQ(visit.played(a::buttonSound), buttons + 1) << "only the leaving sound";
  EXPECT_EQ(visit.game.audio().recordsOf("playEffect").back().file, a::buttonSound);
}

TEST_P(SalonNext, TheHubsFourthButtonOpensTheSalon) {
  GameHarness game(GameHarness::Options{.launch = false});
  openFirstScene(
      +[] { return newScene(SceneId::Hub); }, GetParam());
  game.advance(1.0);
  game.tap("four");
  game.advance(1.0);
  EXPECT_EQ(game.sceneName(), "GamePlaySceneHairSalon");
}

INSTANTIATE_TEST_SUITE_P(Banner, SalonNext, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
