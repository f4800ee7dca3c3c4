// The side buttons of every activity sit closer together than their pictures are wide, so
// their touch areas overlap: a child's tap there goes to the button whose centre is nearest,
// never to its neighbour (home would lose the make-up, "next" the dress-up).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "game/activities/dress_up/game_play_scene_dress_up.h"
#include "game/activities/hair_salon/game_play_scene_hair_salon.h"
#include "game/activities/hospital/game_play_scene_hospital.h"
#include "game/activities/make_up/game_play_scene_make_up.h"
#include "game/activities/spa/game_play_scene_spa.h"
#include "game/activities/theater/game_play_scene_theater.h"
#include "protocol/settings_keys.h"
#include "stage/director/director.h"
#include "tests/support/game_activity.h"
#include "tests/support/game_harness.h"

namespace tutu::testing {
namespace {

using SceneMaker = std::unique_ptr<stage::Scene> (*)();

struct Activity {
  const char* name;
  SceneMaker make;
};
constexpr Activity kActivities[] = {
    {"Spa", &GamePlaySceneSpa::createScene},           {"DressUp", &GamePlaySceneDressUp::createScene},
    {"MakeUp", &GamePlaySceneMakeUp::createScene},     {"HairSalon", &GamePlaySceneHairSalon::createScene},
    {"Hospital", &GamePlaySceneHospital::createScene}, {"Theater", &GamePlaySceneTheater::createScene},
};
constexpr std::array<const char*, 4> kSideButtons = {"next", "home", "camera", "soundButton"};

// A button's touch area on the screen, in design points.
struct Area {
  stage::Vec2 low, high;
  bool contains(stage::Vec2 p) const { return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y; }
  stage::Vec2 centre() const { return {(low.x + high.x) / 2, (low.y + high.y) / 2}; }
};

std::optional<Area> areaOf(const GameHarness& game, const char* name) {
  const stage::Node* node = game.findNode(name);
  if (!node || !node->isVisible() || !node->parent()) return std::nullopt;
  for (const stage::Node* n = node; n; n = n->parent())
    if (!n->isVisible()) return std::nullopt;
  const stage::Rect box = node->boundingBox();
  if (box.size.width <= 0 || box.size.height <= 0) return std::nullopt;  // the theater's hidden "next"
  const stage::Vec2 a = node->parent()->convertToWorldSpace(box.origin);
  const stage::Vec2 b = node->parent()->convertToWorldSpace({box.maxX(), box.maxY()});
  return Area{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

struct Visit {
  Visit(const Activity& activity, int banner) : game({.launch = false}) {
    openFirstScene(activity.make, banner);
    game.advance(1);
  }
  GameHarness game;
};

// Which side button answered a tap: the one whose effect the child sees.
std::string tapAndSeeWhatAnswers(Visit& visit, stage::Vec2 at) {
  GameHarness& game = visit.game;
  const bool musicOn = read(keys::soundState, true);
  game.clearHostLog();
  game.touchBegin(at);
  // The camera's frame comes over the scene for the picture at once.
  const stage::Node* overlay = game.findNode("photoOverlay");
  const bool picture = overlay && overlay->isVisible();
  game.step();
  game.touchEnd(at);
  game.step();
  if (picture) return "camera";
  if (read(keys::soundState, true) != musicOn) return "soundButton";
  const auto sent = game.hostMessageNames();
  if (std::find(sent.begin(), sent.end(), "callUnityAd10") != sent.end()) return "next";  // the locked hospital
  if (!stage::director().isInTransition()) return "nothing";
  game.advance(0.6);
  return game.sceneName() == "GamePlaySceneSelection" ? "home" : "next";
}

using Case = std::tuple<Activity, int>;

class SideButtons : public ::testing::TestWithParam<Case> {};

TEST_P(SideButtons, EachAnswersAtItsCentreAndWhereAreasOverlapTheNearestCentreTakesTheTap) {
  const auto& [activity, banner] = GetParam();
  for (const char* meant : kSideButtons) {
    {
      Visit visit(activity, banner);
      const auto a = areaOf(visit.game, meant);
      if (!a) continue;  // the theater shows no "next"
      SCOPED_TRACE(std::string(meant) + " at its centre");
      EXPECT_EQ(tapAndSeeWhatAnswers(visit, a->centre()), meant);
    }
    for (const char* neighbour : kSideButtons) {
      if (meant == neighbour) continue;
      Visit visit(activity, banner);
      const auto a = areaOf(visit.game, meant), b = areaOf(visit.game, neighbour);
      if (!a || !b) continue;
      // A little way from the meant button's centre toward its neighbour's, inside both areas.
      const stage::Vec2 from = a->centre(), to = b->centre();
      const stage::Vec2 at{from.x + (to.x - from.x) * 0.42f, from.y + (to.y - from.y) * 0.42f};
      if (!a->contains(at) || !b->contains(at)) continue;
      SCOPED_TRACE(std::string(meant) + " where it overlaps " + neighbour);
      EXPECT_EQ(tapAndSeeWhatAnswers(visit, at), meant);
    }
  }
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  const auto& [activity, banner] = info.param;
  return std::string(activity.name) + (banner ? "Banner" : "NoBanner");
}

INSTANTIATE_TEST_SUITE_P(Activities, SideButtons,
                         ::testing::Combine(::testing::ValuesIn(kActivities),
                                            ::testing::Values(kNoBanner, kPhoneBanner)),
                         caseName);

}  // namespace
}  // namespace tutu::testing
