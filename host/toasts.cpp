// Toasts: newest at the bottom, older ones stacked above it, each fading out at its end.
#include "host/toasts.h"

#include <algorithm>

#include "host/host_tables.h"

namespace tutu::host {

namespace {
// More than this on screen at once would cover the game.
constexpr std::size_t kMostVisible = 3;
}  // namespace

void Toasts::show(std::string text) {
  history_.push_back(text);
  live_.push_back({std::move(text), kTimings.toastSeconds, {}});
  if (live_.size() > kMostVisible) live_.erase(live_.begin());
}

void Toasts::update(double dt) {
  for (Toast& t : live_) t.remaining -= dt;
  std::erase_if(live_, [](const Toast& t) { return t.remaining <= 0; });
}

Toasts::Room Toasts::roomFor(stage::Size frame) {
  const float textHeight = frame.height * 0.04f;
  // The pill's rounded ends take a text height on each side.
  return {textHeight, frame.width * 0.9f - textHeight * 2};
}

void Toasts::draw(stage::Renderer& r) {
  const float w = static_cast<float>(r.pixelWidth()), h = static_cast<float>(r.pixelHeight());
  const Room room = roomFor({w, h});
  const float textHeight = room.textHeight, widest = room.widest;
  const float pillHeight = textHeight * 2;
  float bottom = h - h * 0.05f;
  for (auto it = live_.rbegin(); it != live_.rend(); ++it) {
    const double fade = std::clamp(it->remaining / kTimings.toastFadeSeconds, 0.0, 1.0);
    const auto alpha = [&](stage::Color c) {
      c.a = static_cast<std::uint8_t>(c.a * fade);
      return c;
    };
    // A long message shrinks its text rather than run off the window.
    float fitted = textHeight;
    const float textWidth = it->label.measure(it->text, textHeight);
    if (textWidth > widest) fitted *= widest / textWidth;
    const float pillWidth = std::min(textWidth, widest) + pillHeight;
    const PixelRect pill{(w - pillWidth) / 2, bottom - pillHeight, pillWidth, pillHeight};
    fillRoundedRect(r, pill, pillHeight / 2, alpha(colors::toastBack));
    it->label.draw(r, it->text, pill.centre(), fitted, colors::toastText, static_cast<std::uint8_t>(255 * fade));
    bottom = pill.y - pillHeight * 0.25f;
  }
}

}  // namespace tutu::host
