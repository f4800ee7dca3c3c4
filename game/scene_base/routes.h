// Where the buttons that leave a scene lead. Scenes name their destination by id and never
// include each other's headers; the one table behind these functions knows every scene.
#pragma once

#include <memory>
#include <span>

namespace stage {
class Scene;
}

namespace tutu {

enum class SceneId { MainMenu, Hub, Spa, DressUp, MakeUp, HairSalon, Hospital, Theater };

enum class Way { Next, Home };

struct Route {
  SceneId to;
  bool interstitial;  // ask the host for an interstitial on the way
};

// A new scene of that id.
std::unique_ptr<stage::Scene> newScene(SceneId id);
// Every scene there is, in the order of SceneId.
std::span<const SceneId> sceneIds();

// Where an activity's "next" or "home" leads.
Route activityRoute(SceneId activity, Way way);

// One button of the activity hub.
struct HubRoute {
  Route route;
  // The theater keeps the touch it was chosen with; every other move lets it go.
  bool claimsTouch;
};
// The hub's buttons in the order they are tested; the first hit wins.
struct HubButton {
  const char* name;
  HubRoute move;
};
std::span<const HubButton> hubButtons();

}  // namespace tutu
