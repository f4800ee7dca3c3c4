// The grown-up check in front of what a child should not reach alone (store pages, the
// rewarded unlock of the family mode): it says what it is for, asks a sum written in words
// and takes its two-digit answer on a keypad. A reader of eight or more can answer it; a
// child who cannot read yet gets through about once in a hundred tries.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "host/host_overlay.h"
#include "host/overlay_paint.h"
#include "host/pause_hold.h"

namespace tutu::host {

// What a passed gate lets through; the card says it.
enum class GateFor { Store, Unlock };

class ParentalGate : public HostOverlay {
 public:
  // `pick(n)` returns a number in 0..n-1. Tests and the monkey fix it (`seededPicker`);
  // empty: the system's random source, so no two launches ask the same in the same order.
  using Picker = std::function<int(int n)>;
  static Picker seededPicker(std::uint32_t seed);
  explicit ParentalGate(PauseHold& pause, Picker pick = {});
  ~ParentalGate() override;

  // Shows a new question over the paused game; `passed` runs once if the right number is
  // typed. While a gate shows, further asks are ignored (false), so a burst of taps on a
  // link opens one gate, and a passed gate opens at most one thing.
  bool ask(GateFor purpose, std::function<void()> passed);
  bool shown() const { return open_; }

  // What the grown-up reads and types.
  GateFor purpose() const { return purpose_; }
  const char* purposeText() const;
  const std::string& question() const { return question_; }
  int answer() const { return answer_; }
  const std::string& typed() const { return typed_; }

  // The keypad: keys 0..9 type their digit, kErase takes the digits back. The second digit
  // decides: right runs the reward, wrong closes the gate with nothing.
  static constexpr int kErase = 10;
  static constexpr int kKeyCount = 11;
  void press(int key);
  // A whole answer typed at once.
  void choose(int value);
  // The way back (its button or the back key): closes with nothing.
  void close();

  // Where each key and the way back sit in a frame of that size, in frame pixels.
  static PixelRect keyRect(int key, stage::Size frame);
  static PixelRect closeRect(stage::Size frame);

  // Told when the gate shows and when it goes (passed or not).
  using Observer = std::function<void(const ParentalGate&, bool shown)>;
  void setObserver(Observer observer) { observer_ = std::move(observer); }

  void draw(stage::Renderer& r) override;
  bool touchBegan(stage::Vec2 pixel, stage::Size frame) override;
  void touchEnded(stage::Vec2 pixel, stage::Size frame) override;

 private:
  static constexpr int kClose = -1, kNothing = -2;
  static constexpr std::size_t kDigits = 2;
  int targetAt(stage::Vec2 pixel, stage::Size frame) const;
  int pick(int n) const;
  void hide();

  PauseHold& pause_;
  Picker pick_;
  Observer observer_;
  std::function<void()> passed_;
  bool open_ = false;
  GateFor purpose_ = GateFor::Store;
  std::string question_;
  int answer_ = 0;
  std::string typed_;
  int pressed_ = kNothing;
  OverlayText title_;
  OverlayText line_;
  std::array<OverlayText, 2> typedText_;
  std::array<OverlayText, 10> digits_;
};

// A number in words, 0..99, in the player's language ("twenty-three", "dreiundzwanzig").
std::string numberInWords(int n);

}  // namespace tutu::host
