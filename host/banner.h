// The banner advert: answers a banner request with its height after a load delay, and draws
// a strip in the band the game leaves free at the top while the game asks for it.
#pragma once

#include <optional>

#include "host/host_overlay.h"
#include "host/overlay_paint.h"

namespace tutu::host {

class Banner : public HostOverlay {
 public:
  // configuredHeight: -1 a tenth of the frame height, 0 never answer, kNoStrip answer with a
  // height of 0 and draw nothing, else pixels.
  static constexpr int kNoStrip = -2;
  Banner(int configuredHeight, double loadDelay);

  void request();
  // The frame changed size: a banner sized by the frame answers again with its new height.
  void frameResized();
  void show() { wanted_ = true; }
  void hide() { wanted_ = false; }
  void update(double dt);

  // On screen: asked for, and its height is known.
  bool shown() const { return wanted_ && height_.has_value(); }
  // The height sent to the game, 0 until then.
  int height() const { return height_.value_or(0); }

  // The word on the badge and the badge it sits on, in a `frame` of that many pixels.
  OverlayLine badgeLine(stage::Size frame);
  void draw(stage::Renderer& r) override;
  bool touchBegan(stage::Vec2 pixel, stage::Size frame) override;

 private:
  int heightFor(stage::Size frame) const;
  PixelRect strip(stage::Size frame) const;

  int configuredHeight_;
  double loadDelay_;
  std::optional<double> loading_;  // seconds left until the answer
  std::optional<int> height_;
  bool wanted_ = false;
  OverlayText label_;
};

}  // namespace tutu::host
