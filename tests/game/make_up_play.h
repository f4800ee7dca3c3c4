// Opening the make-up table straight away and playing it the way a child does: wait for the
// category buttons to wake, tap one, tap a colour in the column, pick the tool up where it
// lies, rub it on the dancer's face, let go.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/activities/make_up/game_play_scene_make_up.h"
#include "stage/audio/recording_audio.h"
#include "stage/director/director.h"
#include "stage/node/node.h"
#include "stage/node/sprite.h"
#include "tests/support/game_activity.h"
#include "tests/support/game_harness.h"

namespace tutu::testing {

// Seconds the timed parts take (with a frame to spare).
inline constexpr double kButtonsWake = 1.5 + 0.1;
inline constexpr double kGirlMoves = 0.7 + 0.1;
inline constexpr double kToolBack = 0.2 + 0.2 + 0.1;
inline constexpr double kStoneFlight = 0.5 + 0.1;
// From the finishing move to the camera's pulse: the tool's way home, a second, the dance.
inline constexpr double kFinale = 0.2 + 1.0 + 3.333 + 0.1;

// On-target moves from the item pick to the finished step.
inline constexpr int kMovesToFinish = 211;

// Category buttons by category number.
inline const std::string kBlush = "btn0", kLipstick = "btn1", kGloss = "btn2", kShadow = "btn3", kStones = "btn4",
                         kLashes = "btn5";
inline const std::string kFace = "centreBone/faceBone/facePartBone/";

class MakeUpVisit {
 public:
  explicit MakeUpVisit(int bannerHeight = kNoBanner, GameHarness::Options options = {.launch = false}) : game(options) {
    openFirstScene(&GamePlaySceneMakeUp::createScene, bannerHeight);
  }

  GamePlaySceneMakeUp& makeUp() const {
    auto* layer = runningLayer<GamePlaySceneMakeUp>();
    EXPECT_NE(layer, nullptr);
    return *layer;
  }
  stage::Node* node(const std::string& path) const { return game.node(path); }
  int opacity(const std::string& path) const { return node(path)->opacity(); }
  std::string picture(const std::string& path) const {
    auto* s = dynamic_cast<stage::Sprite*>(node(path));
    return s ? s->picture() : "";
  }
  bool visible(const std::string& path) const { return node(path)->isVisible(); }

  int played(const std::string& file) const {
    const auto s = game.sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), file));
  }
  bool playing(const std::string& file) const {
    for (unsigned id : game.audio().playingEffects())
      if (game.audio().effectFile(id) == file) return true;
    return false;
  }

  void wake() { game.advance(kButtonsWake); }
  void tap(const std::string& name) {
    game.tap(name);
    game.step();
  }
  // A category, then item n from the column, turning the page when it is on the second.
  void choose(const std::string& category, int item) {
    tap(category);
    if (item > 4 && makeUp().gridPage() == 0) tap("up");
    if (item <= 4 && makeUp().gridPage() == 1) tap("down");
    tap("icon_" + categoryName(category) + "_" + std::to_string(item));
  }
  void grab(const std::string& tool) {
    game.touchBegin(game.centreOf(tool));
    game.step();
  }
  void moveTo(stage::Vec2 p) {
    last_ = p;
    game.touchMove(p);
    game.step();
  }
  void letGo() {
    game.touchEnd(last_);
    game.step();
  }
  // One rub step is one move of the held tool; the finger wiggles around the target's middle.
  void rubAt(const std::string& target, int steps) {
    const stage::Vec2 c = game.centreOf(target);
    for (int i = 0; i < steps; ++i) moveTo({c.x + (i % 2 ? 5.0f : -5.0f), c.y + static_cast<float>(i % 3 - 1) * 3});
  }
  // Wanders the tool over the empty wall, far from her face.
  void wander(int steps) {
    for (int i = 0; i < steps; ++i) moveTo({660.0f + static_cast<float>(i % 5) * 4, 560});
  }

  // A whole step: the item, the tool picked up, 211 rubs on target, the finale played out.
  void apply(const std::string& category, int item, const std::string& tool, const std::string& target) {
    choose(category, item);
    grab(tool);
    rubAt(target, kMovesToFinish);
    letGo();
    game.advance(kFinale);
  }
  void placeStone(int item) {
    choose(kStones, item);
    game.advance(kStoneFlight);
  }

  // The node breathes bigger and smaller over one pulse cycle (and no longer than that).
  bool pulsing(const std::string& path) {
    float biggest = 0;
    for (int i = 0; i < 40; ++i) {
      game.step();
      biggest = std::max(biggest, node(path)->scaleX());
    }
    return biggest > 1.02f;
  }
  bool atHome(const std::string& tool, stage::Vec2 home) const {
    const stage::Vec2 p = node(tool)->position();
    return std::abs(p.x - home.x) < 0.5f && std::abs(p.y - home.y) < 0.5f;
  }

  static std::string categoryName(const std::string& button) {
    static const char* names[] = {"blush", "lipstick", "gloss", "shadow", "stones", "lashes"};
    return names[button.back() - '0'];
  }

  GameHarness game;

 private:
  stage::Vec2 last_{};
};

}  // namespace tutu::testing
