// Opening the hair salon straight away and playing it the way a child does: tap the glowing
// tool button, pick the tool up where it rests, rub it over her head, let go; tap the germs;
// open a catalogue and tap a style.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/activities/hair_salon/game_play_scene_hair_salon.h"
#include "stage/audio/recording_audio.h"
#include "stage/director/director.h"
#include "stage/node/node.h"
#include "stage/node/sprite.h"
#include "tests/support/game_activity.h"
#include "tests/support/game_harness.h"

namespace tutu::testing {

// Seconds the timed parts take (with a frame to spare).
inline constexpr double kSalonIntro = 1.0 + 1.4 + 0.1;
inline constexpr double kToolArrives = 1.2 + 0.1;
inline constexpr double kStepFinish = 0.1 + 0.8 + 3.0 + 0.1;  // the longest finishing sequence
inline constexpr double kGermsArrive = 1.0 + 0.1;             // after the comb's finish
inline constexpr double kStyleBarArrives = 1.0 + 1.4 + 0.1;   // after the last germ
inline constexpr double kCatalogueArrives = 0.5 + 0.1;        // 30 frames at 60 per second
inline constexpr double kStyleFlight = 0.6;

inline const std::string kHair = "/centreBone/faceBone/hairNewBone/";

// The washing tools, as the child meets them.
struct ToolPlay {
  hair_salon::Tool tool;
  int button;
  const char* picked;
};
inline constexpr ToolPlay kToolPlays[] = {
    {hair_salon::Tool::Shampoo, 1, "shampoo"}, {hair_salon::Tool::Shower, 3, "shower"},
    {hair_salon::Tool::Towel, 2, "towel"},     {hair_salon::Tool::Steamer, 4, "steamer"},
    {hair_salon::Tool::Comb, 5, "comb"},
};

class SalonVisit {
 public:
  explicit SalonVisit(int bannerHeight) : game(GameHarness::Options{.launch = false}) {
    openFirstScene(&GamePlaySceneHairSalon::createScene, bannerHeight);
    dampAtStart_ = opacity("hairSalon/dummy");
    combedAtStart_ = hair("girl", "hairNew1")->opacity();
  }

  GamePlaySceneHairSalon& salon() const {
    auto* layer = runningLayer<GamePlaySceneHairSalon>();
    EXPECT_NE(layer, nullptr);
    return *layer;
  }
  stage::Node* node(const std::string& path) const { return game.node(path); }
  int opacity(const std::string& path) const { return node(path)->opacity(); }
  // A hair layer of one of the four dancers ("girl", "girlM", "girl2", "girlM2").
  stage::Node* hair(const std::string& dancer, const std::string& layer) const {
    return node("hairSalon/" + dancer + kHair + layer);
  }
  std::string picture(const std::string& path) const {
    auto* sprite = dynamic_cast<stage::Sprite*>(node(path));
    return sprite ? sprite->picture() : "";
  }

  int played(const std::string& file) const {
    const auto s = game.sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), file));
  }
  int loopsPlayed(const std::string& file) const {
    int n = 0;
    for (const auto& r : game.audio().records()) n += r.kind == "playEffect" && r.file == file && r.loop;
    return n;
  }
  bool playing(const std::string& file) const {
    for (unsigned id : game.audio().playingEffects())
      if (game.audio().effectFile(id) == file) return true;
    return false;
  }

  void pressBar(int button) {
    game.tap("btns/btn" + std::to_string(button));
    game.advance(kToolArrives);
  }
  void grab(const std::string& picked) {
    last_ = game.centreOf(picked);
    game.touchBegin(last_);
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
  // One rub step is one move of the held tool over her head; the finger wiggles about.
  void rubHead(int steps) {
    const stage::Vec2 head = game.centreOf("headDummy");
    for (int i = 0; i < steps; ++i) moveTo({head.x + (i % 2 ? 20.0f : -20.0f), head.y + (i % 3 - 1) * 10.0f});
  }
  // Presses the tool's button, takes the tool and rubs until it is done, then lets go.
  void wash(const ToolPlay& t, int steps) {
    pressBar(t.button);
    grab(t.picked);
    rubHead(steps);
    letGo();
    game.advance(kStepFinish);
  }

  // The number of rub steps each tool takes, from the layout's start values (read when the
  // visit starts: "dummy" and the combed hair are untouched before their tools).
  int stepsFor(hair_salon::Tool t) const {
    switch (t) {
      case hair_salon::Tool::Shampoo:
        return 231;  // 0 up to 230, then the step that finds it above 229
      case hair_salon::Tool::Shower:
        return 246;  // 255 down to 10
      case hair_salon::Tool::Towel:
        return 236;  // 255 down to 20
      case hair_salon::Tool::Steamer:
        return dampAtStart_ - 30 + 1;
      case hair_salon::Tool::Comb:
        return 255 - combedAtStart_ + 1;
    }
    return 0;
  }
  // Plays the intro and every tool before `tool`; its button is then the one that glows.
  void washUpTo(hair_salon::Tool tool) {
    game.advance(kSalonIntro);
    for (const ToolPlay& t : kToolPlays) {
      if (t.tool == tool) return;
      wash(t, stepsFor(t.tool));
    }
  }
  void washEverything() {
    game.advance(kSalonIntro);
    for (const ToolPlay& t : kToolPlays) wash(t, stepsFor(t.tool));
    game.advance(kGermsArrive);
  }
  void tapGermsAway() {
    for (int i = 1; i <= 4; ++i) game.tap("germs/germ" + std::to_string(i));
    game.advance(kStyleBarArrives);
  }
  void openCatalogue(const std::string& button) {
    game.tap("btns1/" + button);
    game.advance(kCatalogueArrives);
  }

  GameHarness game;

 private:
  stage::Vec2 last_{};
  int dampAtStart_ = 0;
  int combedAtStart_ = 0;
};

class SalonTest : public ::testing::TestWithParam<int> {};

}  // namespace tutu::testing
