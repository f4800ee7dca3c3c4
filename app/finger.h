// The one finger of the player: offered to the host's overlays first, and only when none
// takes it handed to the game in design points.
#pragma once

#include "stage/base/geometry.h"

namespace tutu::host {
class DesktopHost;
}

namespace tutu::app {

class Finger {
 public:
  explicit Finger(host::DesktopHost& host) : host_(host) {}

  // Positions in frame pixels (origin top left, y down), as the window reports them.
  void began(stage::Vec2 pixel);
  void moved(stage::Vec2 pixel);
  void ended(stage::Vec2 pixel);
  bool isDown() const { return down_; }

  // Frame pixels of a design point, for callers that think in design space.
  static stage::Vec2 pixelOf(stage::Vec2 design);

 private:
  enum Phase { Began = 0, Moved = 1, Ended = 2 };
  host::DesktopHost& host_;
  bool down_ = false;
};

}  // namespace tutu::app
