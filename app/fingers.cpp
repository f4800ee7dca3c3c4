// Touch routing between the host's overlays and the game, finger by finger.
#include "app/fingers.h"

#include <algorithm>

#include "host/desktop_host.h"
#include "stage/director/director.h"

namespace tutu::app {

namespace {
enum HostPhase { Began = 0, Moved = 1, Ended = 2 };

stage::Vec2 designOf(stage::Vec2 pixel) { return stage::director().view().pixelsToDesign(pixel); }
stage::EventDispatcher& game() { return stage::director().eventDispatcher(); }
}  // namespace

stage::Vec2 Fingers::pixelOf(stage::Vec2 design) { return stage::director().view().designToPixels().apply(design); }

Fingers::Finger* Fingers::find(int id) {
  return id >= 0 && id < kCount ? &fingers_[static_cast<std::size_t>(id)] : nullptr;
}

const Fingers::Finger* Fingers::find(int id) const {
  return id >= 0 && id < kCount ? &fingers_[static_cast<std::size_t>(id)] : nullptr;
}

bool Fingers::hostHasAFinger() const {
  return std::any_of(fingers_.begin(), fingers_.end(),
                     [](const Finger& f) { return f.down && f.owner == Owner::Host; });
}

bool Fingers::isDown(int id) const {
  const Finger* f = find(id);
  return f && f->down;
}

bool Fingers::anyDown() const {
  return std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.down; });
}

stage::Vec2 Fingers::lastPixel(int id) const {
  const Finger* f = find(id);
  return f ? f->last : stage::Vec2{};
}

void Fingers::began(int id, stage::Vec2 pixel) {
  Finger* f = find(id);
  if (!f || f->down) return;
  *f = {true, Owner::Nobody, pixel};
  // The host's overlays answer one finger at a time, and they are cards over the whole
  // game: a finger that comes down while another is on one is neither theirs nor the game's.
  if (hostHasAFinger()) return;
  if (host_.touch(Began, pixel)) {
    f->owner = Owner::Host;
    return;
  }
  f->owner = Owner::Game;
  game().touchBegan(id, designOf(pixel));
}

void Fingers::moved(int id, stage::Vec2 pixel) {
  Finger* f = find(id);
  if (!f || !f->down) return;
  f->last = pixel;
  if (f->owner == Owner::Host) host_.touch(Moved, pixel);
  if (f->owner == Owner::Game) game().touchMoved(id, designOf(pixel));
}

void Fingers::ended(int id, stage::Vec2 pixel) {
  Finger* f = find(id);
  if (!f || !f->down) return;
  const Owner owner = f->owner;
  *f = {};
  if (owner == Owner::Host) host_.touch(Ended, pixel);
  if (owner == Owner::Game) game().touchEnded(id, designOf(pixel));
}

void Fingers::cancelled(int id) {
  Finger* f = find(id);
  if (!f || !f->down) return;
  const Owner owner = f->owner;
  const stage::Vec2 at = f->last;
  *f = {};
  // The overlays know no cancel: theirs ends off the frame, where it presses no button.
  if (owner == Owner::Host) host_.touch(Ended, {-1, -1});
  if (owner == Owner::Game) game().touchCancelled(id, designOf(at));
}

void Fingers::cancelAll() {
  for (int id = 0; id < kCount; ++id) cancelled(id);
}

}  // namespace tutu::app
