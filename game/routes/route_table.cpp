// The map of the game: every scene that exists, the hub's buttons, and the chain of
// activities each "next" walks along. Adding an activity is one row in kScenes.
#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "game/activities/dress_up/dress_up_assets.h"
#include "game/activities/dress_up/game_play_scene_dress_up.h"
#include "game/activities/hair_salon/game_play_scene_hair_salon.h"
#include "game/activities/hair_salon/hair_salon_assets.h"
#include "game/activities/hospital/game_play_scene_hospital.h"
#include "game/activities/hospital/hospital_assets.h"
#include "game/activities/make_up/game_play_scene_make_up.h"
#include "game/activities/make_up/make_up_assets.h"
#include "game/activities/spa/game_play_scene_spa.h"
#include "game/activities/spa/spa_assets.h"
#include "game/activities/theater/game_play_scene_theater.h"
#include "game/activities/theater/theater_assets.h"
#include "game/front/front_assets.h"
#include "game/front/main_menu.h"
#include "game/front/selection.h"
#include "game/scene_base/routes.h"
#include "stage/layout/read_ahead.h"
#include "stage/node/node.h"

namespace tutu {

namespace {

using SceneFactory = std::unique_ptr<stage::Scene> (*)();
using AssetNames = std::vector<std::string_view> (*)();

template <class Table>
std::vector<std::string_view> listed(const Table& names) {
  return {std::begin(names), std::end(names)};
}

// One scene: how it is made, the files its code names (read ahead while a scene that leads to
// it plays), the hub button that opens it (if any), and its link in the chain of activities
// each "next" walks along (none: its "next" leads home, as the theater's, which ends the
// chain and shows no "next").
struct SceneRow {
  SceneId id;
  SceneFactory create;
  AssetNames assets;
  const char* hubButton = nullptr;
  HubRoute fromHub{};
  std::optional<Route> next{};
};

// Every scene, in the order of SceneId; the hub tests its buttons in this order.
constexpr SceneRow kScenes[] = {
    {SceneId::MainMenu,
     &MainMenu::createScene,
     [] { return listed(kMainMenuAssets); },
     "home",
     {{SceneId::MainMenu, false}, false}},
    {SceneId::Hub, &GamePlaySceneSelection::createScene, [] { return listed(kSelectionAssets); }},
    {SceneId::Spa,
     &GamePlaySceneSpa::createScene,
     [] { return listed(kSpaAssets); },
     "one",
     {{SceneId::Spa, true}, false},
     Route{SceneId::DressUp, true}},
    {SceneId::DressUp,
     &GamePlaySceneDressUp::createScene,
     [] { return listed(dressUpAssets()); },
     "two",
     {{SceneId::DressUp, true}, false},
     Route{SceneId::MakeUp, true}},
    {SceneId::MakeUp,
     &GamePlaySceneMakeUp::createScene,
     [] { return listed(makeUpAssetNames()); },
     "three",
     {{SceneId::MakeUp, true}, false},
     Route{SceneId::HairSalon, true}},
    {SceneId::HairSalon,
     &GamePlaySceneHairSalon::createScene,
     [] { return listed(hairSalonAssetNames()); },
     "four",
     {{SceneId::HairSalon, true}, false},
     Route{SceneId::Hospital, true}},
    {SceneId::Hospital,
     &GamePlaySceneHospital::createScene,
     [] { return listed(kHospitalAssets); },
     "five",
     {{SceneId::Hospital, true}, false},
     Route{SceneId::Theater, false}},
    // The theater keeps the touch it was chosen with.
    {SceneId::Theater,
     &GamePlaySceneTheater::createScene,
     [] { return listed(theaterAssetNames()); },
     "six",
     {{SceneId::Theater, false}, true}},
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

// The scenes one tap leads to from `id`: the hub's buttons, or an activity's "next" and "home"
// (the main menu's way on is the hub).
std::vector<SceneId> nextScenes(SceneId id) {
  std::vector<SceneId> next;
  if (id == SceneId::Hub)
    for (const HubButton& button : kHubButtons) next.push_back(button.move.route.to);
  else
    next = {activityRoute(id, Way::Next).to, activityRoute(id, Way::Home).to};
  std::erase(next, id);
  next.erase(std::unique(next.begin(), next.end()), next.end());
  return next;
}

void readAheadFrom(SceneId id) {
  std::vector<std::string_view> names;
  for (SceneId next : nextScenes(id)) {
    const std::vector<std::string_view> its = row(next)->assets();
    names.insert(names.end(), its.begin(), its.end());
  }
  stage::readAhead().start(names);
}

}  // namespace

std::unique_ptr<stage::Scene> newScene(SceneId id) {
  const SceneRow* s = row(id);
  if (!s) return nullptr;
  std::unique_ptr<stage::Scene> scene = s->create();
  readAheadFrom(id);
  return scene;
}

std::span<const SceneId> sceneIds() { return kSceneIds; }

Route activityRoute(SceneId activity, Way way) {
  if (way == Way::Home) return kHome;
  const SceneRow* s = row(activity);
  return s && s->next ? *s->next : kHome;
}

std::span<const HubButton> hubButtons() { return kHubButtons; }

}  // namespace tutu
