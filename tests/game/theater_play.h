// Opening the theater straight away and playing it the way a child does: open a decoration
// grid, tap a design, finish decorating, tap poses into the sequence and start the show.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/activities/theater/game_play_scene_theater.h"
#include "game/scene_base/layout_rig.h"
#include "stage/audio/recording_audio.h"
#include "stage/director/director.h"
#include "stage/layout/timeline.h"
#include "stage/node/node.h"
#include "stage/node/sprite.h"
#include "tests/support/game_activity.h"
#include "tests/support/game_harness.h"

namespace tutu::testing {

// Seconds the timed parts take (with a frame to spare).
inline constexpr double kTheaterIntro = 1.0 + 1.4 + 0.1;
inline constexpr double kGridSlides = 0.5 + 0.1;
inline constexpr double kDanceSetUp = 1.5 + 0.1;
inline constexpr double kPose = 4.0;

// What the child sees the dancer do, read from her bones: a pose is well under way one
// second after it starts.
enum class Seen { Standing = -1, ArmsUp = 0, Arabesque = 1, Twirl = 2, Jump = 3 };

class TheaterVisit {
 public:
  explicit TheaterVisit(GameHarness::Options options = {.launch = false}, int bannerHeight = kNoBanner)
      : game(options) {
    openFirstScene(&GamePlaySceneTheater::createScene, bannerHeight);
  }
  explicit TheaterVisit(int bannerHeight) : TheaterVisit(GameHarness::Options{.launch = false}, bannerHeight) {}

  GamePlaySceneTheater& theater() const {
    auto* layer = runningLayer<GamePlaySceneTheater>();
    EXPECT_NE(layer, nullptr);
    return *layer;
  }
  stage::Node* node(const std::string& path) const { return game.node(path); }
  std::string picture(const std::string& path) const {
    auto* sprite = dynamic_cast<stage::Sprite*>(node(path));
    return sprite ? sprite->picture() : "(not a sprite)";
  }
  bool shown(const std::string& path) const { return node(path)->isVisible(); }
  // On the screen: the timeline has slid it inside the canvas.
  bool onScreen(const std::string& path) const {
    const stage::Vec2 c = game.centreOf(path);
    return c.x > 0 && c.x < 960 && c.y > 0 && c.y < 640;
  }
  int played(const std::string& file) const {
    const auto s = game.sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), file));
  }
  std::size_t soundCount() const { return game.sounds().size(); }

  // A tap takes three frames: down, up, and one to settle.
  void tap(const std::string& name) {
    game.tap(name);
    game.step();
    clock += 3 * kFrame;
  }
  void wait(double seconds) {
    const int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-6));
    game.step(frames);
    clock += frames * kFrame;
  }
  // Waits until `t` seconds after the show started.
  void at(double t) { wait(showStart + t - clock); }
  void decorate(const std::string& category, const std::string& icon) {
    tap(category);
    wait(kGridSlides);
    tap(icon);
  }
  // Decorates the floor (which lets the child go on) and opens the dance set-up.
  void openDance() {
    decorate("btn2", "stage1");
    tap("tickBtn");
    wait(kDanceSetUp);
  }
  void pose(int m) { tap("dBtn" + std::to_string(m)); }
  void removePlace(int p) { tap("dummyC" + std::to_string(p)); }
  void startShow() {
    showStart = clock;
    tap("tickBtn1");
  }

  Seen seen() const {
    const std::string bone = "girl/centreBone";
    const stage::Node* centre = node(bone);
    if (centre->scaleX() < 0) return Seen::Twirl;
    if (centre->position().y > 60) return Seen::Jump;
    if (node(bone + "/leftLegBone")->rotation() < -45) return Seen::Arabesque;
    if (node(bone + "/rightArmBone")->rotation() > 100) return Seen::ArmsUp;
    return Seen::Standing;
  }
  // The dancer's timeline: a new pose starts it again from its first frame.
  int girlFrame() const { return TimelineRef(node("girl"), "girlForTheater.csb").get()->currentFrame(); }

  GameHarness game;
  double clock = 0;  // seconds played since the scene opened
  double showStart = 0;
  static constexpr double kFrame = 1.0 / 30;
};

}  // namespace tutu::testing
