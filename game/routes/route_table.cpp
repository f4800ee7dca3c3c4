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

// Every scene, in the order of SceneId.
constexpr BuiltScene kScenes[] = {
    {SceneId::MainMenu, &MainMenu::createScene},
    {SceneId::Hub, &GamePlaySceneSelection::createScene},
    {SceneId::Spa, &GamePlaySceneSpa::createScene},
    {SceneId::DressUp, &GamePlaySceneDressUp::createScene},
    {SceneId::MakeUp, &GamePlaySceneMakeUp::createScene},
    {SceneId::HairSalon, &GamePlaySceneHairSalon::createScene},
    {SceneId::Hospital, &GamePlaySceneHospital::createScene},
    {SceneId::Theater, &GamePlaySceneTheater::createScene},
};

constexpr auto kSceneIds = [] {
  std::array<SceneId, std::size(kScenes)> ids{};
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = kScenes[i].id;
  return ids;
}();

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

std::span<const SceneId> sceneIds() { return kSceneIds; }

Route activityRoute(SceneId activity, Way way) {
  if (way == Way::Home) return kHome;
  for (const ChainLink& link : kChain) {
    if (link.from == activity) return link.next;
  }
  return kHome;
}

std::span<const HubButton> hubButtons() { return kHubButtons; }

}  // namespace tutu
