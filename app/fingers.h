// Every finger of the player, each a touch with its own id: offered to the host's overlays
// when it comes down, and when none takes it handed to the game in design points.
#pragma once

#include <array>

#include "stage/base/geometry.h"

namespace tutu::host {
class DesktopHost;
}

namespace tutu::app {

class Fingers {
 public:
  // The mouse is finger 0; a touch screen's fingers are 1 to 5.
  static constexpr int kMouse = 0;
  static constexpr int kCount = 6;

  explicit Fingers(host::DesktopHost& host) : host_(host) {}

  // Positions in frame pixels (origin top left, y down), as the window reports them. An id
  // outside 0..kCount-1, a finger that is already down, or one that is not, is ignored.
  void began(int id, stage::Vec2 pixel);
  void moved(int id, stage::Vec2 pixel);
  void ended(int id, stage::Vec2 pixel);
  // The system took the finger away (the window went to the background): the game hears a
  // cancelled touch where it would have heard the end.
  void cancelled(int id);
  void cancelAll();

  bool isDown(int id) const;
  bool anyDown() const;
  // Where the finger was last seen, frame pixels.
  stage::Vec2 lastPixel(int id) const;

  // Frame pixels of a design point, for callers that think in design space.
  static stage::Vec2 pixelOf(stage::Vec2 design);

 private:
  // Who hears the finger, decided once when it comes down.
  enum class Owner { Nobody, Host, Game };
  struct Finger {
    bool down = false;
    Owner owner = Owner::Nobody;
    stage::Vec2 last;
  };
  Finger* find(int id);
  const Finger* find(int id) const;
  bool hostHasAFinger() const;

  host::DesktopHost& host_;
  std::array<Finger, kCount> fingers_{};
};

}  // namespace tutu::app
