// The full-screen advert: loads for a moment after a request, then covers the game (paused)
// until the player closes it or it closes itself.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "host/host_overlay.h"
#include "host/overlay_paint.h"
#include "host/pause_hold.h"

namespace tutu::host {

class Interstitial : public HostOverlay {
 public:
  Interstitial(bool enabled, double loadSeconds, PauseHold& pause);
  ~Interstitial() override;

  // Ignored while one loads or shows, and always when interstitials are off.
  void request();
  void update(double dt);
  bool shown() const { return shownFor_.has_value(); }
  bool closable() const;
  void close();

  // The lines of text it shows in a `frame` of that many pixels; none when hidden.
  std::vector<OverlayLine> lines(stage::Size frame) const;
  void draw(stage::Renderer& r) override;
  bool touchBegan(stage::Vec2 pixel, stage::Size frame) override;
  void touchEnded(stage::Vec2 pixel, stage::Size frame) override;

 private:
  bool enabled_;
  double loadSeconds_;
  PauseHold& pause_;
  std::optional<double> loading_;   // seconds left until it shows
  std::optional<double> shownFor_;  // seconds on screen
  bool closePressed_ = false;
  std::array<OverlayText, 2> texts_;  // one for each of lines()
};

}  // namespace tutu::host
