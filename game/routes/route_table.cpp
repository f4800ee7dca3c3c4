// The map of the game: every scene that exists, the hub's buttons, and the chain of
// activities each "next" walks along. Adding an activity is one row in kScenes.
#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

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

// One scene: how it is made, the hub button that opens it (if any), and its link in the chain
// of activities each "next" walks along (none: its "next" leads home, as the theater's, which
// ends the chain and shows no "next").
struct SceneRow {
  SceneId id;
  SceneFactory create;
  const char* hubButton = nullptr;
  HubRoute fromHub{};
  std::optional<Route> next{};
};

// Every scene, in the order of SceneId; the hub tests its buttons in this order.
constexpr SceneRow kScenes[] = {
    {SceneId::MainMenu, &MainMenu::createScene, "home", {{SceneId::MainMenu, false}, false}},
    {SceneId::Hub, &GamePlaySceneSelection::createScene},
    {SceneId::Spa, &GamePlaySceneSpa::createScene, "one", {{SceneId::Spa, true}, false}, Route{SceneId::DressUp, true}},
    {SceneId::DressUp,
     &GamePlaySceneDressUp::createScene,
     "two",
     {{SceneId::DressUp, true}, false},
     Route{SceneId::MakeUp, true}},
    {SceneId::MakeUp,
     &GamePlaySceneMakeUp::createScene,
     "three",
     {{SceneId::MakeUp, true}, false},
     Route{SceneId::HairSalon, true}},
    {SceneId::HairSalon,
     &GamePlaySceneHairSalon::createScene,
     "four",
     {{SceneId::HairSalon, true}, false},
     Route{SceneId::Hospital, true}},
    {SceneId::Hospital,
     &GamePlaySceneHospital::createScene,
     "five",
     {{SceneId::Hospital, true}, false},
     Route{SceneId::Theater, false}},
    // The theater keeps the touch it was chosen with.
    {SceneId::Theater, &GamePlaySceneTheater::createScene, "six", {{SceneId::Theater, false}, true}},
};

constexpr auto kSceneIds = [] {
  std::array<SceneId, std::size(kScenes)> ids{};
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = kScenes[i].id;
  return ids;
}();

// Every activity's "home" is the hub, without an interstitial.
constexpr Route kHome{SceneId::Hub, false};

constexpr std::size_t kHubButtonCount =
    std::count_if(std::begin(kScenes), std::end(kScenes), [](const SceneRow& row) { return row.hubButton != nullptr; });
constexpr auto kHubButtons = [] {
  std::array<HubButton, kHubButtonCount> buttons{};
  std::size_t n = 0;
  for (const SceneRow& row : kScenes)
    if (row.hubButton) buttons[n++] = {row.hubButton, row.fromHub};
  return buttons;
}();

const SceneRow* row(SceneId id) {
  for (const SceneRow& s : kScenes)
    if (s.id == id) return &s;
  return nullptr;
}

}  // namespace

std::unique_ptr<stage::Scene> newScene(SceneId id) {
  const SceneRow* s = row(id);
  return s ? s->create() : nullptr;
}

std::span<const SceneId> sceneIds() { return kSceneIds; }

Route activityRoute(SceneId activity, Way way) {
  if (way == Way::Home) return kHome;
  const SceneRow* s = row(activity);
  return s && s->next ? *s->next : kHome;
}

std::span<const HubButton> hubButtons() { return kHubButtons; }

}  // namespace tutu
