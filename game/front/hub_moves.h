// Where each button of the activity hub leads, and whether the move asks for an
// interstitial first. An activity not built yet has no scene: its button only answers
// with its sound and a bounce.
#pragma once

#include <array>
#include <memory>

#include "game/activities/spa/game_play_scene_spa.h"
#include "game/front/main_menu.h"

namespace stage {
class Scene;
}

namespace tutu {

using SceneFactory = std::unique_ptr<stage::Scene> (*)();

struct HubMove {
  const char* button;
  SceneFactory makeScene;  // null: the activity is not there yet
  bool interstitial;
  // The theater keeps the touch it was chosen with; every other move lets it go.
  bool claimsTouch;
};

// Tested in this order; the first hit wins.
inline constexpr std::array<HubMove, 7> kHubMoves = {{
    {"home", &MainMenu::createScene, false, false},
    {"one", &GamePlaySceneSpa::createScene, true, false},  // spa
    {"two", nullptr, true, false},     // dress-up
    {"three", nullptr, true, false},   // make-up
    {"four", nullptr, true, false},    // hair salon
    {"five", nullptr, true, false},    // hospital
    {"six", nullptr, false, true},     // theater
}};

}  // namespace tutu
