// Overlay shapes as coloured triangles; text through the engine's Label.
#include "host/overlay_paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "stage/node/label.h"

namespace tutu::host {

namespace {

// Labels are measured at this size and scaled to the wanted height; each is rasterised at
// that height, so the text is as sharp as the frame (a new height renders it again).
constexpr float kBaseFontPixels = 48;
constexpr int kCornerSegments = 6;

stage::Vertex vertex(float x, float y, stage::Color c) { return {x, y, c, 0, 0}; }

}  // namespace

void fillRect(stage::Renderer& r, const PixelRect& rect, stage::Color color) {
  const stage::Vertex quad[4] = {vertex(rect.x, rect.y, color), vertex(rect.x + rect.w, rect.y, color),
                                 vertex(rect.x + rect.w, rect.y + rect.h, color),
                                 vertex(rect.x, rect.y + rect.h, color)};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  r.drawTriangles(nullptr, quad, 4, indices, 6, stage::Blend::Alpha);
}

void fillRoundedRect(stage::Renderer& r, const PixelRect& rect, float radius, stage::Color color) {
  radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
  if (radius < 1) return fillRect(r, rect, color);
  // A fan from the centre round the four quarter circles.
  const stage::Vec2 c = rect.centre();
  const stage::Vec2 corners[4] = {{rect.x + rect.w - radius, rect.y + radius},
                                  {rect.x + radius, rect.y + radius},
                                  {rect.x + radius, rect.y + rect.h - radius},
                                  {rect.x + rect.w - radius, rect.y + rect.h - radius}};
  std::vector<stage::Vertex> vertices{vertex(c.x, c.y, color)};
  constexpr float kQuarter = 3.14159265f / 2;
  for (int corner = 0; corner < 4; ++corner) {
    for (int s = 0; s <= kCornerSegments; ++s) {
      const float angle = kQuarter * (static_cast<float>(corner) + static_cast<float>(s) / kCornerSegments);
      vertices.push_back(
          vertex(corners[corner].x + radius * std::cos(angle), corners[corner].y - radius * std::sin(angle), color));
    }
  }
  std::vector<int> indices;
  const int rim = static_cast<int>(vertices.size()) - 1;
  for (int i = 1; i <= rim; ++i) {
    indices.push_back(0);
    indices.push_back(i);
    indices.push_back(i == rim ? 1 : i + 1);
  }
  r.drawTriangles(nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                  static_cast<int>(indices.size()), stage::Blend::Alpha);
}

void drawCross(stage::Renderer& r, const PixelRect& rect, float thickness, stage::Color color) {
  const float t = thickness / 2 / std::sqrt(2.0f);
  const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.w, y1 = rect.y + rect.h;
  const stage::Vertex bars[8] = {vertex(x0 + t, y0 - t, color), vertex(x1 + t, y1 - t, color),
                                 vertex(x1 - t, y1 + t, color), vertex(x0 - t, y0 + t, color),
                                 vertex(x1 - t, y0 - t, color), vertex(x1 + t, y0 + t, color),
                                 vertex(x0 + t, y1 + t, color), vertex(x0 - t, y1 - t, color)};
  const int indices[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  r.drawTriangles(nullptr, bars, 8, indices, 12, stage::Blend::Alpha);
}

OverlayText::OverlayText() = default;
OverlayText::~OverlayText() = default;
OverlayText::OverlayText(OverlayText&&) noexcept = default;
OverlayText& OverlayText::operator=(OverlayText&&) noexcept = default;

stage::Label& OverlayText::labelFor(const std::string& text, float pixelHeight) {
  if (!label_) {
    label_ = std::make_unique<stage::Label>(kBaseFontPixels);
    label_->setPixelsPerPoint(pixelHeight / kBaseFontPixels);  // its first rendering is the one drawn
  }
  label_->setText(text);
  return *label_;
}

float OverlayText::measure(const std::string& text, float pixelHeight) {
  return labelFor(text, pixelHeight).contentSize().width * pixelHeight / kBaseFontPixels;
}

void OverlayText::draw(stage::Renderer& r, const std::string& text, stage::Vec2 centre, float pixelHeight,
                       stage::Color color, std::uint8_t opacity) {
  const float s = pixelHeight / kBaseFontPixels;
  stage::Label& label = labelFor(text, pixelHeight);
  label.setPixelsPerPoint(s);  // rasterised at the drawn height: the draw renders it again if that changed
  label.setColor(color);
  const stage::Size size = label.contentSize();
  if (size.width <= 0 || size.height <= 0) return;
  // The label's local space is y up; flip it into the frame's y-down pixels.
  const stage::Affine toPixels{s, 0, 0, -s, centre.x - size.width * s / 2, centre.y + size.height * s / 2};
  stage::DrawContext ctx{r, stage::Affine::identity()};
  label.draw(ctx, toPixels, opacity);
}

void drawLines(stage::Renderer& r, const std::vector<OverlayLine>& lines, std::span<OverlayText> texts) {
  for (std::size_t i = 0; i < lines.size() && i < texts.size(); ++i)
    texts[i].draw(r, lines[i].text, lines[i].centre, lines[i].height, lines[i].color);
}

}  // namespace tutu::host
