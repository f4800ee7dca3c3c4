// Opening the hospital straight away and treating the dancer the way a child does: tap the
// tool the hand shows, drag the cotton stick over her grazes and the ice pack onto her head.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/activities/hospital/game_play_scene_hospital.h"
#include "game/core/host_messages.h"
#include "protocol/settings_keys.h"
#include "stage/audio/recording_audio.h"
#include "stage/bridge/bridge.h"
#include "stage/director/director.h"
#include "stage/node/node.h"
#include "tests/support/game_activity.h"
#include "tests/support/game_harness.h"

namespace tutu::testing {

// Seconds the timed parts of the treatment take, each with a frame or two to spare.
namespace hospital_time {
inline constexpr double intro = 1.0 + 1.4 + 0.1;
inline constexpr double shower = 0.5 + 3.06 + 2.6 + 0.5 + 1.5 + 0.1;
inline constexpr double sticksBox = 1.2 + 0.1;
inline constexpr double bottle = 2.5 + 0.1;
inline constexpr double stickDone = 0.2 + 0.2 + 1.0 + 1.0 + 0.1;
inline constexpr double iceDone = 1.5 + 4.0 + 0.5 + 0.5 + 1.0 + 0.1;
inline constexpr double xRay = 2.1666 + 1.0 + 0.1;
inline constexpr double tube = 5.1666 + 1.0 + 1.0 + 1.0 + 0.1;
inline constexpr double cuff = 1.0 + 0.1;
inline constexpr double ball = 3.6666 + 3.0 + 0.6666 + 0.1;
}  // namespace hospital_time

// A wound that the shower has faded in to full takes this many rubs to come clean.
inline constexpr int kRubsToClean = 226;

class HospitalVisit {
 public:
  // A run as the launch leaves it (host replies reach the settings store), with the hospital
  // opened as the first scene; its entry transition counts as finished at once. With
  // `videoWatched`, the host reported the rewarded video before the scene was created.
  explicit HospitalVisit(int bannerHeight = kNoBanner, bool videoWatched = false,
                         GameHarness::Options options = {.launch = false})
      : game(options) {
    stage::bridge().setReplyHandler(handleHostReply);
    if (videoWatched) write(*keys::videoViewedKey(10), true);
    openFirstScene(&GamePlaySceneHospital::createScene, bannerHeight);
  }

  GamePlaySceneHospital& hospital() const {
    auto* layer = runningLayer<GamePlaySceneHospital>();
    EXPECT_NE(layer, nullptr) << "the hospital is not running";
    return *layer;
  }
  stage::Node* node(const std::string& path) const { return game.node(path); }
  int opacity(const std::string& path) const { return node(path)->opacity(); }
  int wound(int k) const { return opacity("centreBone/wound" + std::to_string(k)); }
  bool circleShown(int k) const { return node("circle" + std::to_string(k))->isVisible(); }

  int played(const std::string& file) const {
    const auto s = game.sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), file));
  }
  bool playing(const std::string& file) const {
    for (unsigned id : game.audio().playingEffects())
      if (game.audio().effectFile(id) == file) return true;
    return false;
  }
  bool handShown() const { return node("hintHand")->isVisible(); }

  void tap(const std::string& name) {
    game.tap(name);
    game.step();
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
  stage::Vec2 woundAt(int k) const { return game.centreOf("dummy" + std::to_string(k)); }
  // Between the first two grazes, so the stick covers both.
  stage::Vec2 betweenKnees() const {
    const stage::Vec2 a = woundAt(1), b = woundAt(2);
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
  }
  // One rub is one move; the finger wiggles a little on the spot, as a child's does.
  void rubAt(stage::Vec2 p, int rubs) {
    for (int i = 0; i < rubs; ++i) moveTo({p.x + (i % 2 ? 2.0f : -2.0f), p.y + (i % 3 - 1) * 2.0f});
  }

  // ---- the treatment, step by step ----
  void shower() {
    tap("shower");
    game.advance(hospital_time::shower);
  }
  void sticksBox() {
    tap("sticksBox");
    game.advance(hospital_time::sticksBox);
  }
  void bottle() {
    tap("bottle");
    game.advance(hospital_time::bottle);
  }
  void cleanWounds() {
    grab("stick");
    for (int k = 1; k <= 3; ++k) rubAt(woundAt(k), kRubsToClean);
    letGo();
    game.advance(hospital_time::stickDone);
  }
  void icePack() {
    grab("icePack");
    moveTo(game.centreOf("headDummy"));
    letGo();
    game.advance(hospital_time::iceDone);
  }
  void xRay() {
    tap("xRay");
    game.advance(hospital_time::xRay);
  }
  void tube() {
    tap("tube");
    game.advance(hospital_time::tube);
  }
  void cuff() {
    tap("bp");
    game.advance(hospital_time::cuff);
  }
  void pressBall() {
    tap("ball");
    game.advance(hospital_time::ball);
  }

  // Plays the treatment up to the tool, which is then ready.
  void playUpTo(hospital::Tool tool) {
    using hospital::Tool;
    game.advance(hospital_time::intro);
    const auto before = [&](Tool t) { return hospital::index(t) < hospital::index(tool); };
    if (before(Tool::Shower)) shower();
    if (before(Tool::SticksBox)) sticksBox();
    if (before(Tool::Bottle)) bottle();
    if (before(Tool::Stick)) cleanWounds();
    if (before(Tool::IcePack)) icePack();
    if (before(Tool::XRay)) xRay();
    if (before(Tool::Tube)) tube();
    if (before(Tool::Cuff)) cuff();
  }

  GameHarness game;

 private:
  stage::Vec2 last_{};
};

}  // namespace tutu::testing
