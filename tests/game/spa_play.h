// Opening the spa straight away and playing its treatment the way a child does: tap the
// glowing step button, pick the tool up where it lies, rub it on the dancer's face, let go.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/activities/spa/game_play_scene_spa.h"
#include "game/front/policy.h"
#include "game/launch/app_delegate.h"
#include "stage/audio/recording_audio.h"
#include "stage/director/director.h"
#include "stage/node/node.h"
#include "stage/resource/files.h"
#include "tests/support/game_activity.h"
#include "tests/support/game_harness.h"

namespace tutu::testing {

// Seconds the timed parts of the treatment take (with a frame to spare).
inline constexpr double kIntro = 2.4 + 0.1;
inline constexpr double kArrival = 1.2 + 0.1;
inline constexpr double kRubFinish = 0.2 + 0.2 + 2.0 + 0.1;
inline constexpr double kShowerSequence = 1 + 4.5 + 0.5 + 0.5 + 2 + 0.1;
inline constexpr double kSecondTowelFinish = kRubFinish + 1.0;
inline constexpr double kPluck = 0.1666 + 1.0 + 0.6 + 0.1;
inline constexpr double kLotionFinish = 0.2 + 0.2 + 1.3 + 0.1;
inline constexpr double kSteamerSequence = 2.333 + 7 + 1.5 + 0.1;

inline const std::string kFaceBone = "centreBone/faceBone/facePartBone/";

class SpaVisit {
 public:
  // A run as the launch leaves it (settings defaults, canvas, search folders), with the
  // spa opened as the first scene; its entry transition counts as finished at once.
  explicit SpaVisit(GameHarness::Options options = {.launch = false}, int bannerHeight = kNoBanner) : game(options) {
    openFirstScene(&GamePlaySceneSpa::createScene, bannerHeight);
  }
  explicit SpaVisit(int bannerHeight) : SpaVisit(GameHarness::Options{.launch = false}, bannerHeight) {}

  GamePlaySceneSpa& spa() const {
    auto* layer = dynamic_cast<GamePlaySceneSpa*>(stage::director().runningScene()->children().front().get());
    EXPECT_NE(layer, nullptr);
    return *layer;
  }
  stage::Node* node(const std::string& path) const { return game.node(path); }
  int opacity(const std::string& path) const { return node(path)->opacity(); }
  int faceOpacity(const std::string& layer) const { return opacity(kFaceBone + layer); }

  // How often the file was played as an effect so far.
  int played(const std::string& file) const {
    const auto s = game.sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), file));
  }
  int loopsPlayed(const std::string& file) const {
    int n = 0;
    for (const auto& r : game.audio().records()) n += r.kind == "playEffect" && r.file == file && r.loop;
    return n;
  }

  // The effect is playing now (effects run until they are stopped).
  bool playing(const std::string& file) const {
    for (unsigned id : game.audio().playingEffects())
      if (game.audio().effectFile(id) == file) return true;
    return false;
  }

  // Back on the tray: at home, give or take the idle bob.
  bool atHome(const std::string& node, stage::Vec2 home) const {
    const stage::Vec2 p = this->node(node)->position();
    return std::abs(p.x - home.x) <= 8 && std::abs(p.y - home.y) <= 8;
  }

  void pressStep(int button) {
    game.tap("btn" + std::to_string(button));
    game.advance(kArrival);
  }
  void grab(const std::string& tool) {
    game.touchBegin(game.centreOf(tool));
    game.step();
  }
  void moveTo(stage::Vec2 p) {
    game.touchMove(p);
    game.step();
  }
  void letGo() {
    game.touchEnd(last_);
    game.step();
  }
  // One rub step is one move of the held tool; the finger wiggles around the point.
  void rubAt(stage::Vec2 p, int steps) {
    for (int i = 0; i < steps; ++i) {
      last_ = {p.x + (i % 2 ? 12.0f : -12.0f), p.y + (i % 3 - 1) * 6.0f};
      moveTo(last_);
    }
  }
  stage::Vec2 face() const { return game.centreOf("headDummy"); }
  stage::Vec2 spot(int i) const { return game.centreOf("dummy" + std::to_string(i)); }
  void rubFace(int steps) { rubAt(face(), steps); }

  // ---- the treatment, step by step ----
  void rubToFull(int button, const std::string& tool, int steps = 231) {
    pressStep(button);
    grab(tool);
    rubFace(steps);
    letGo();
    game.advance(kRubFinish);
  }
  void shower() {
    pressStep(3);
    grab("shower");
    moveTo(face());
    letGo();
    game.advance(kShowerSequence);
  }
  void towel(double finish = kRubFinish) {
    pressStep(2);
    grab("towel");
    rubFace(236);
    letGo();
    game.advance(finish);
  }
  void pluck(int pimple) {
    grab("pRemover");
    moveTo(spot(pimple));
    letGo();
    game.advance(kPluck);
  }
  void lotion() {
    grab("lotionBrush");
    for (int i = 1; i <= 3; ++i) rubAt(spot(i), 231);
    letGo();
    game.advance(kLotionFinish);
  }
  void steamer() {
    pressStep(5);
    game.tap("steamer");
    game.advance(kSteamerSequence);
  }

  // Plays everything before the tool in the treatment; the tool is then ready.
  void playUpTo(spa::Tool tool) {
    using spa::Tool;
    game.advance(kIntro);
    const auto before = [&](Tool t) { return spa::index(t) < spa::index(tool); };
    if (before(Tool::Soap)) rubToFull(1, "soap");
    if (before(Tool::FirstShower)) shower();
    if (before(Tool::FirstTowel)) towel();
    if (before(Tool::MaskBrush)) rubToFull(4, "brush");
    if (before(Tool::SecondShower)) shower();
    if (before(Tool::SecondTowel)) towel(kSecondTowelFinish);
    if (before(Tool::Tweezers))
      for (int i = 1; i <= 3; ++i) pluck(i);
    if (before(Tool::LotionBrush)) lotion();
    const spa::StepButton* button = spa::stepButtonFor(tool);
    if (button) pressStep(button->button);
  }

  GameHarness game;

 private:
  stage::Vec2 last_{};
};

}  // namespace tutu::testing
