// Small steps the front-flow tests share: playing from launch to the menu or the hub the
// way a child gets there.
#pragma once

#include <functional>
#include <string>

#include "stage/director/director.h"
#include "tests/support/game_harness.h"

namespace tutu::testing {

// Steps frame by frame until `done` holds; false when it did not within `seconds`.
inline bool stepUntil(GameHarness& game, const std::function<bool()>& done, double seconds) {
  const double end = stage::director().elapsed() + seconds;
  while (!done()) {
    if (stage::director().elapsed() > end) return false;
    game.step();
  }
  return true;
}

// The named scene is running and its fade is over.
inline bool settledIn(GameHarness& game, const std::string& scene, double seconds = 12) {
  return stepUntil(
      game, [&] { return game.sceneName() == scene && !stage::director().isInTransition(); }, seconds);
}

inline bool reachMainMenu(GameHarness& game) { return settledIn(game, "MainMenu"); }

// From launch through the menu's play button; the menu's start-up has run first.
inline bool reachHub(GameHarness& game) {
  if (!reachMainMenu(game)) return false;
  game.advance(1.2);
  game.tap("playBtn");
  return settledIn(game, "GamePlaySceneSelection", 3);
}

// How often `name` occurs in `list`.
template <class List>
int occurrences(const List& list, const std::string& name) {
  int n = 0;
  for (const auto& item : list) n += item == name;
  return n;
}

}  // namespace tutu::testing
