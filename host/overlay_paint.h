// Flat shapes and text drawn straight in frame pixels (origin top left, y down) for the
// host's overlays, which sit above the game's picture.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "stage/base/color.h"
#include "stage/base/geometry.h"
#include "stage/render/renderer.h"

namespace stage {
class Label;
}

namespace tutu::host {

struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;  // top-left corner, y down
  bool contains(stage::Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  stage::Vec2 centre() const { return {x + w / 2, y + h / 2}; }
};

void fillRect(stage::Renderer& r, const PixelRect& rect, stage::Color color);
void fillRoundedRect(stage::Renderer& r, const PixelRect& rect, float radius, stage::Color color);
// A cross of two bars inside `rect`.
void drawCross(stage::Renderer& r, const PixelRect& rect, float thickness, stage::Color color);

// A line of text on an overlay: what it says, where and how tall it is drawn, and the shape
// it sits on, which it must not run past in any language (tests measure every one).
struct OverlayLine {
  std::string text;
  stage::Vec2 centre;
  float height = 0;
  stage::Color color;
  PixelRect room;
};

// A line of text, rendered at the height it is drawn and redone only when the text or that
// height changes.
class OverlayText {
 public:
  OverlayText();
  ~OverlayText();
  OverlayText(OverlayText&&) noexcept;
  OverlayText& operator=(OverlayText&&) noexcept;

  // Width in pixels of `text` drawn `pixelHeight` tall (0 when the font is missing).
  float measure(const std::string& text, float pixelHeight);
  // Centred on `centre`, about `pixelHeight` tall; nothing when the font is missing.
  void draw(stage::Renderer& r, const std::string& text, stage::Vec2 centre, float pixelHeight, stage::Color color,
            std::uint8_t opacity = 255);

 private:
  stage::Label& labelFor(const std::string& text, float pixelHeight);

  std::unique_ptr<stage::Label> label_;
};

// Draws each line with the text at the same place in `texts` (which keeps its rendering from
// one frame to the next); lines beyond the texts are left out.
void drawLines(stage::Renderer& r, const std::vector<OverlayLine>& lines, std::span<OverlayText> texts);

}  // namespace tutu::host
