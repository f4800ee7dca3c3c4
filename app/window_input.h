// The window's pointer events as the player's fingers: the mouse is finger 0, a touch
// screen's fingers are 1 to 5, each move collected and handed on once a frame.
#pragma once

#include <SDL.h>

#include <array>
#include <functional>
#include <optional>

#include "app/fingers.h"
#include "stage/base/geometry.h"

namespace tutu::app {

// Where the window's positions land in the game's frame, in frame pixels.
struct WindowPlace {
  std::function<stage::Vec2(int x, int y)> mouse;      // a mouse position, window points
  std::function<stage::Vec2(float x, float y)> touch;  // a finger, 0..1 across the window
};

class WindowInput {
 public:
  // With `holdsTool` set, clicks stand in for a held finger (for hands that cannot drag): a
  // click taps, a click that picks a tool up keeps the mouse finger down, so the tool follows
  // the pointer, and the next click lets it go. A press dragged further than a click's wobble
  // is a drag as without the flag, let go with the button. `holdsTool` says whether the game
  // holds one.
  WindowInput(host::DesktopHost& host, WindowPlace place, std::function<bool()> holdsTool = {});

  // Mouse and finger events; anything else is left alone.
  void handle(const SDL_Event& e);
  // The moves collected since the last frame, one per finger, before the frame is stepped.
  void deliverMoves();
  // A finger has moved since the last deliverMoves().
  bool hasMoves() const;
  // The window went away: no finger that was down is coming back up.
  void cancelAll();

  const Fingers& fingers() const { return fingers_; }

 private:
  void mouseDown(stage::Vec2 at);
  void mouseUp(stage::Vec2 at);
  void deliverMove(int id);
  int fingerOf(SDL_TouchID device, SDL_FingerID finger) const;
  int freeFinger() const;

  struct TouchSlot {
    SDL_TouchID device = 0;
    SDL_FingerID finger = 0;
  };

  Fingers fingers_;
  WindowPlace place_;
  std::function<bool()> holdsTool_;
  std::array<std::optional<stage::Vec2>, Fingers::kCount> pendingMove_;
  std::array<std::optional<TouchSlot>, Fingers::kCount> touches_;  // slot 0 is the mouse's
  bool carrying_ = false;       // click-to-drag: a tool follows the pointer between clicks
  bool swallowNextUp_ = false;  // the release of the click that let the tool go
  stage::Vec2 pressedAt_;       // where the mouse button went down, frame pixels
  bool dragged_ = false;        // the pointer went further than a click's wobble since
};

}  // namespace tutu::app
