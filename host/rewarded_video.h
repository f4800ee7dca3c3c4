// The rewarded "video": a countdown over the paused game; the game hears that it was watched
// only when the countdown runs out, never when it is closed early.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "host/host_options.h"
#include "host/host_overlay.h"
#include "host/overlay_paint.h"
#include "host/pause_hold.h"

namespace tutu::host {

class RewardedVideo : public HostOverlay {
 public:
  RewardedVideo(HostOptions::Video mode, PauseHold& pause);
  ~RewardedVideo() override;

  // `code` is the reply's "bundleid" once watched. False when nothing was shown (skipped, or
  // a video already shows).
  bool request(std::string code);
  void update(double dt);

  bool shown() const { return code_.has_value(); }
  bool asking() const { return shown() && !playedFor_; }
  // Ask mode: the player's choice.
  void watch();
  void close();

  // The lines of text it shows now in a `frame` of that many pixels; none when hidden.
  std::vector<OverlayLine> lines(stage::Size frame) const;
  void draw(stage::Renderer& r) override;
  bool touchBegan(stage::Vec2 pixel, stage::Size frame) override;
  void touchEnded(stage::Vec2 pixel, stage::Size frame) override;

 private:
  enum class Button { None, Close, Watch, Decline };
  Button buttonAt(stage::Vec2 pixel, stage::Size frame) const;
  void finish();

  HostOptions::Video mode_;
  PauseHold& pause_;
  std::optional<std::string> code_;
  std::optional<double> playedFor_;  // set once the countdown runs
  Button pressed_ = Button::None;
  std::array<OverlayText, 3> texts_;  // one for each of lines()
};

}  // namespace tutu::host
