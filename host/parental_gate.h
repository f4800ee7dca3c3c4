// The grown-up check in front of what a child should not reach alone (store pages, the
// rewarded unlock of the family mode): a sum written in words, answered with number buttons.
// A reader of six or more can answer it; a child who cannot read yet guesses one in four.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "host/host_overlay.h"
#include "host/overlay_paint.h"
#include "host/pause_hold.h"

namespace tutu::host {

class ParentalGate : public HostOverlay {
 public:
  // `pick(n)` returns a number in 0..n-1 (tests fix it; empty: the C library's random numbers).
  using Picker = std::function<int(int n)>;
  explicit ParentalGate(PauseHold& pause, Picker pick = {});
  ~ParentalGate() override;

  // Shows a new question over the paused game; `passed` runs once if the right number is
  // chosen. While a gate shows, further asks are ignored (false), so a burst of taps on a
  // link opens one gate, and a passed gate opens at most one thing.
  bool ask(std::function<void()> passed);
  bool shown() const { return open_; }

  // What the grown-up sees and can press.
  const std::string& question() const { return question_; }
  int answer() const { return answer_; }
  const std::array<int, 4>& choices() const { return choices_; }
  // A number button pressed: right runs the reward, wrong closes the gate with nothing.
  void choose(int value);
  // The way back: closes with nothing.
  void close();

  void draw(stage::Renderer& r) override;
  bool touchBegan(stage::Vec2 pixel, stage::Size frame) override;
  void touchEnded(stage::Vec2 pixel, stage::Size frame) override;

 private:
  // -1: the close button; 0..3 a number button; -2 nothing.
  int targetAt(stage::Vec2 pixel, stage::Size frame) const;
  int pick(int n) const;

  PauseHold& pause_;
  Picker pick_;
  std::function<void()> passed_;
  bool open_ = false;
  std::string question_;
  int answer_ = 0;
  std::array<int, 4> choices_{};
  int pressed_ = -2;
  OverlayText title_;
  OverlayText line_;
  std::array<OverlayText, 4> numbers_;
};

}  // namespace tutu::host
