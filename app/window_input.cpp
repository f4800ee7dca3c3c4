// Mouse and finger events to fingers, with SDL's stand-ins left out: a touch SDL repeats as
// a mouse click, or a click it repeats as a touch, would otherwise be heard twice.
#include "app/window_input.h"

#include <cmath>
#include <utility>

namespace tutu::app {

namespace {
// How far, in frame pixels, a hand may slip during a click before the press is a drag.
constexpr float kClickWobble = 12;
}  // namespace

WindowInput::WindowInput(host::DesktopHost& host, WindowPlace place, std::function<bool()> holdsTool)
    : fingers_(host), place_(std::move(place)), holdsTool_(std::move(holdsTool)) {}

void WindowInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        mouseDown(place_.mouse(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        mouseUp(place_.mouse(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && fingers_.isDown(Fingers::kMouse)) {
        const stage::Vec2 at = place_.mouse(e.motion.x, e.motion.y);
        pendingMove_[Fingers::kMouse] = at;
        if (!carrying_ && std::hypot(at.x - pressedAt_.x, at.y - pressedAt_.y) > kClickWobble) dragged_ = true;
      }
      break;
    case SDL_FINGERDOWN: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || fingerOf(e.tfinger.touchId, e.tfinger.fingerId) >= 0) break;
      const int id = freeFinger();
      if (id < 0) break;  // a sixth finger: five are all a hand has
      touches_[static_cast<std::size_t>(id)] = TouchSlot{e.tfinger.touchId, e.tfinger.fingerId};
      fingers_.began(id, place_.touch(e.tfinger.x, e.tfinger.y));
      break;
    }
    case SDL_FINGERMOTION:
      if (const int id = fingerOf(e.tfinger.touchId, e.tfinger.fingerId); id >= 0)
        pendingMove_[static_cast<std::size_t>(id)] = place_.touch(e.tfinger.x, e.tfinger.y);
      break;
    case SDL_FINGERUP:
      if (const int id = fingerOf(e.tfinger.touchId, e.tfinger.fingerId); id >= 0) {
        deliverMove(id);
        fingers_.ended(id, place_.touch(e.tfinger.x, e.tfinger.y));
        touches_[static_cast<std::size_t>(id)].reset();
      }
      break;
    default:
      break;
  }
}

void WindowInput::mouseDown(stage::Vec2 at) {
  if (!carrying_) {
    pressedAt_ = at;
    dragged_ = false;
    fingers_.began(Fingers::kMouse, at);
    return;
  }
  // The second click lets go of what the first one picked up, where the pointer is now.
  deliverMove(Fingers::kMouse);
  carrying_ = false;
  swallowNextUp_ = true;
  fingers_.ended(Fingers::kMouse, at);
}

void WindowInput::mouseUp(stage::Vec2 at) {
  if (std::exchange(swallowNextUp_, false) || !fingers_.isDown(Fingers::kMouse)) return;
  deliverMove(Fingers::kMouse);
  if (holdsTool_ && !dragged_ && holdsTool_()) {
    carrying_ = true;
    return;
  }
  fingers_.ended(Fingers::kMouse, at);
}

void WindowInput::deliverMove(int id) {
  auto& pending = pendingMove_[static_cast<std::size_t>(id)];
  if (!pending) return;
  const stage::Vec2 at = *pending;
  pending.reset();
  fingers_.moved(id, at);
}

// A phone delivers at most one move a frame; so does the window, so rubbing takes as long
// with a fast mouse as with a slow one.
void WindowInput::deliverMoves() {
  for (int id = 0; id < Fingers::kCount; ++id) deliverMove(id);
  // A tool that finished its step while carried has left the hand: the pointer is free
  // again, so the next click is a tap of its own.
  if (carrying_ && !holdsTool_()) {
    carrying_ = false;
    fingers_.ended(Fingers::kMouse, fingers_.lastPixel(Fingers::kMouse));
  }
}

bool WindowInput::hasMoves() const {
  for (const auto& pending : pendingMove_)
    if (pending) return true;
  return false;
}

void WindowInput::cancelAll() {
  for (auto& pending : pendingMove_) pending.reset();
  for (auto& slot : touches_) slot.reset();
  carrying_ = false;
  swallowNextUp_ = false;
  fingers_.cancelAll();
}

int WindowInput::fingerOf(SDL_TouchID device, SDL_FingerID finger) const {
  for (int id = 1; id < Fingers::kCount; ++id) {
    const auto& slot = touches_[static_cast<std::size_t>(id)];
    if (slot && slot->device == device && slot->finger == finger) return id;
  }
  return -1;
}

int WindowInput::freeFinger() const {
  for (int id = 1; id < Fingers::kCount; ++id)
    if (!touches_[static_cast<std::size_t>(id)]) return id;
  return -1;
}

}  // namespace tutu::app
