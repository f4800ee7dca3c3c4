// Looking at the spa as drawn: a visit whose frames are only drawn when a test looks, so
// playing the treatment stays quick. With TUTU_SPA_SHOTS set to a folder, each look is also
// saved there as "spa-NAME.png".
#pragma once

#include <string>

#include "tests/game/spa_play.h"
#include "tests/support/screen_probe.h"

namespace tutu::testing {

class SpaScreen {
 public:
  explicit SpaScreen(int bannerHeight = kNoBanner) : visit{{.launch = false, .render = true}, bannerHeight} {}

  // Draws a frame and keeps it; saves it under `name` when shots are asked for.
  void look(const std::string& name) {
    screen_.look(name, [this] { visit.game.step(); });
  }

  // The mean colour of a square around a design point of the last frame (the frame is
  // 960 x 640 pixels).
  Pixel around(stage::Vec2 p, int half = 6) const { return screen_.around(p, half); }

  SpaVisit visit;

 private:
  ScreenProbe screen_{"TUTU_SPA_SHOTS", "spa-"};
};

}  // namespace tutu::testing
