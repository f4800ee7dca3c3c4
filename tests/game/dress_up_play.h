// Opening the dress-up straight away and playing it the way a child does: tap a clothing
// button on the bar, turn the page with the arrows, tap an item and watch her wear it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/activities/dress_up/game_play_scene_dress_up.h"
#include "stage/audio/recording_audio.h"
#include "stage/director/director.h"
#include "stage/node/node.h"
#include "stage/node/sprite.h"
#include "tests/support/game_activity.h"
#include "tests/support/game_harness.h"

namespace tutu::testing {

// Seconds the timed parts take (with a frame to spare).
inline constexpr double kBarReady = 1.0 + 0.1;
inline constexpr double kFlight = 0.5 + 0.1;

class DressUpVisit {
 public:
  // The dress-up opened as the first scene; its entry transition counts as finished at once.
  explicit DressUpVisit(int bannerHeight = kNoBanner, GameHarness::Options options = {.launch = false})
      : game(options) {
    openFirstScene(&GamePlaySceneDressUp::createScene, bannerHeight);
  }

  GamePlaySceneDressUp& scene() const {
    auto* layer = runningLayer<GamePlaySceneDressUp>();
    EXPECT_NE(layer, nullptr);
    return *layer;
  }
  stage::Node* node(const std::string& path) const { return game.node(path); }
  stage::Sprite* sprite(const std::string& path) const { return dynamic_cast<stage::Sprite*>(node(path)); }
  bool visible(const std::string& path) const { return node(path)->isVisible(); }

  int played(const std::string& file) const {
    const auto s = game.sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), file));
  }

  static std::string iconName(int category, int item) {
    return std::string("icon_") + dress_up::kCategories[static_cast<std::size_t>(category)].name + "_" +
           std::to_string(item);
  }
  // The item icons of a category that are showing, as item numbers.
  std::vector<int> shownItems(int category) const {
    std::vector<int> shown;
    for (int n = 1; n <= dress_up::kItemsPerCategory; ++n)
      if (visible(iconName(category, n))) shown.push_back(n);
    return shown;
  }

  void chooseCategory(int category) { game.tap("btn" + std::to_string(category)); }
  void turnUp() { game.tap("up"); }
  void turnDown() { game.tap("down"); }
  // Opens the category on the item's page and taps the item.
  void pickItem(int category, int item) {
    chooseCategory(category);
    if (scene().gridPage() != dress_up::pageOf(item)) turnUp();
    game.tap(iconName(category, item));
  }
  void wear(int category, int item) {
    pickItem(category, item);
    game.advance(kFlight);
  }

  GameHarness game;
};

// Near a point, give or take a frame's rounding.
inline bool near(stage::Vec2 a, stage::Vec2 b, float within = 6) {
  return std::abs(a.x - b.x) <= within && std::abs(a.y - b.y) <= within;
}

}  // namespace tutu::testing
