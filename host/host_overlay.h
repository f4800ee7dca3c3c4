// Something the host draws over the game that may take the player's touches.
#pragma once

#include "stage/base/geometry.h"
#include "stage/render/renderer.h"

namespace tutu::host {

class HostOverlay {
 public:
  virtual ~HostOverlay() = default;
  virtual void draw(stage::Renderer& r) = 0;
  // `frame` is the window's size in pixels. True: the touch is the overlay's, the game never
  // hears of it, and the overlay gets its end.
  virtual bool touchBegan(stage::Vec2 pixel, stage::Size frame) = 0;
  virtual void touchEnded(stage::Vec2 /*pixel*/, stage::Size /*frame*/) {}
};

}  // namespace tutu::host
