// Leaving an activity in the middle of something: whatever was on its way (a flying preview,
// a tool's finishing sequence, a reaction) stops with the tap on "home", so no sound of the
// old scene is heard during the fade or in the hub.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/activities/hospital/game_play_scene_hospital.h"
#include "game/activities/spa/game_play_scene_spa.h"
#include "game/activities/theater/game_play_scene_theater.h"
#include "stage/action/actions.h"
#include "stage/action/composite.h"
#include "stage/audio/audio.h"
#include "tests/game/dress_up_play.h"
#include "tests/game/hair_salon_play.h"
#include "tests/game/make_up_play.h"

namespace tutu::testing {
namespace {

// Taps "home" now and gives the old scene's sequences all the time they would need; returns
// every effect played from the tap on.
std::vector<std::string> heardAfterHome(GameHarness& game) {
  const std::size_t before = game.sounds().size();
  game.tap("home");
  game.advance(5.0);
  EXPECT_EQ(game.sceneName(), "GamePlaySceneSelection");
  const auto all = game.sounds();
  return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
}

struct Interrupted {
  const char* name;
  std::function<std::vector<std::string>(int banner)> play;
};

const Interrupted kInterrupted[] = {
    {"dressUpPreviewInFlight",
     [](int banner) {
       DressUpVisit visit(banner);
       visit.game.advance(kBarReady);
       visit.pickItem(1, 2);  // she would say her line as the dress lands
       visit.game.step();
       return heardAfterHome(visit.game);
     }},
    {"makeUpStoneInFlight",
     [](int banner) {
       MakeUpVisit visit(banner);
       visit.wake();
       visit.choose(kStones, 1);  // a voice and a jingle as it lands, then her laugh
       return heardAfterHome(visit.game);
     }},
    {"makeUpFinale",
     [](int banner) {
       MakeUpVisit visit(banner);
       visit.wake();
       visit.choose(kLashes, 1);
       visit.grab("eyeLiner");
       visit.rubAt("dummy2", kMovesToFinish);
       return heardAfterHome(visit.game);
     }},
    {"salonTowelFinishing",
     [](int banner) {
       SalonVisit visit(banner);
       visit.washUpTo(hair_salon::Tool::Towel);
       visit.pressBar(2);
       visit.grab("towel");
       visit.rubHead(visit.stepsFor(hair_salon::Tool::Towel));  // it lands, and she says "Amazing!"
       visit.letGo();
       return heardAfterHome(visit.game);
     }},
};

class LeavingMidway : public ::testing::TestWithParam<std::tuple<int, Interrupted>> {};

TEST_P(LeavingMidway, OnlyTheButtonIsHeardAfterHome) {
  const auto& [banner, c] = GetParam();
  EXPECT_EQ(c.play(banner), std::vector<std::string>{"sounds/selection.mp3"});
}

INSTANTIATE_TEST_SUITE_P(Activities, LeavingMidway,
                         ::testing::Combine(::testing::Values(kNoBanner, kPhoneBanner),
                                            ::testing::ValuesIn(kInterrupted)),
                         [](const auto& param) {
                           return std::string(std::get<1>(param.param).name) +
                                  (std::get<0>(param.param) ? "Banner" : "NoBanner");
                         });

// The same for every activity, with a sequence of its own deep in the layer's tree.
struct Activity {
  const char* name;
  std::unique_ptr<stage::Scene> (*create)();
};
const Activity kActivities[] = {
    {"spa", &GamePlaySceneSpa::createScene},           {"dressUp", &GamePlaySceneDressUp::createScene},
    {"makeUp", &GamePlaySceneMakeUp::createScene},     {"hairSalon", &GamePlaySceneHairSalon::createScene},
    {"hospital", &GamePlaySceneHospital::createScene}, {"theater", &GamePlaySceneTheater::createScene},
};

class LeavingAnyActivity : public ::testing::TestWithParam<Activity> {};

TEST_P(LeavingAnyActivity, StopsTheSequencesOfEveryNodeOfItsTree) {
  GameHarness game(GameHarness::Options{.launch = false});
  openFirstScene(GetParam().create, kNoBanner);
  game.advance(0.2);
  stage::Node* layer = stage::director().runningScene()->children().front().get();
  auto* deep = layer->add(std::make_unique<stage::Node>())->add(std::make_unique<stage::Node>());
  deep->runAction(stage::Sequence::create(
      stage::DelayTime::create(0.3), stage::CallFunc::create([] { stage::audio().playEffect("left-behind.mp3"); })));
  const auto heard = heardAfterHome(game);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "left-behind.mp3"), 0);
}

INSTANTIATE_TEST_SUITE_P(Activities, LeavingAnyActivity, ::testing::ValuesIn(kActivities),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tutu::testing
