// The map of the game: every scene that exists, the hub's buttons, and the chain of
// activities each "next" walks along. Adding an activity is one row in kScenes.
#include <array>

#include "game/activities/dress_up/game_play_scene_dress_up.h"
#include "game/activities/hair_salon/game_play_scene_hair_salon.h"
#include "game/activities/hospital/game_play_scene_hospital.h"
#include "game/activities/make_up/game_play_scene_make_up.h"
#include "game/activities/spa/game_play_scene_spa.h"
#include "game/activities/theater/game_play_scene_theater.h"
#include "game/front/main_menu.h"
#include "game/front/selection.h"
#include "game/scene_base/routes.h"
#include "stage/node/node.h"

namespace tutu {

namespace {

using SceneFactory = std::unique_ptr<stage::Scene> (*)();

struct BuiltScene {
  SceneId id;
  SceneFactory create;
};

// The scenes that are built. An activity that is missing here answers on the hub with a
// bounce and a sound, and a "next" that leads to it goes to the hub instead.
constexpr BuiltScene kScenes[] = {
    {SceneId::MainMenu, &MainMenu::createScene},
    {SceneId::Hub, &GamePlaySceneSelection::createScene},
    {SceneId::Spa, &GamePlaySceneSpa::createScene},
    {SceneId::MakeUp, &GamePlaySceneMakeUp::createScene},
    {SceneId::HairSalon, &GamePlaySceneHairSalon::createScene},
    {SceneId::Hospital, &GamePlaySceneHospital::createScene},
    {SceneId::Theater, &GamePlaySceneTheater::createScene},
    {SceneId::DressUp, &GamePlaySceneDressUp::createScene},
};

// The chain: each activity's "next", and whether it asks for an interstitial. The theater
// ends the chain and shows no "next".
struct ChainLink {
  SceneId from;
  Route next;
};
constexpr ChainLink kChain[] = {
    {SceneId::Spa, {SceneId::DressUp, true}},       {SceneId::DressUp, {SceneId::MakeUp, true}},
    {SceneId::MakeUp, {SceneId::HairSalon, true}},  {SceneId::HairSalon, {SceneId::Hospital, true}},
    {SceneId::Hospital, {SceneId::Theater, false}},
};

// Every activity's "home" is the hub, without an interstitial.
constexpr Route kHome{SceneId::Hub, false};

constexpr std::array<HubButton, 7> kHubButtons = {{
    {"home", {{SceneId::MainMenu, false}, false}},
    {"one", {{SceneId::Spa, true}, false}},
    {"two", {{SceneId::DressUp, true}, false}},
    {"three", {{SceneId::MakeUp, true}, false}},
    {"four", {{SceneId::HairSalon, true}, false}},
    {"five", {{SceneId::Hospital, true}, false}},
    {"six", {{SceneId::Theater, false}, true}},
}};

const BuiltScene* built(SceneId id) {
  for (const BuiltScene& s : kScenes)
    if (s.id == id) return &s;
  return nullptr;
}

}  // namespace

std::unique_ptr<stage::Scene> newScene(SceneId id) {
  const BuiltScene* s = built(id);
  return s ? s->create() : nullptr;
}

bool isBuilt(SceneId id) { return built(id) != nullptr; }

Route activityRoute(SceneId activity, Way way) {
  if (way == Way::Home) return kHome;
  for (const ChainLink& link : kChain) {
    if (link.from != activity) continue;
    if (isBuilt(link.next.to)) return link.next;
    return {SceneId::Hub, link.next.interstitial};
  }
  return kHome;
}

std::span<const HubButton> hubButtons() { return kHubButtons; }

}  // namespace tutu
