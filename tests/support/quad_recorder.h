// A renderer that keeps the pictured quads a frame asks for: the frame pixels each covers and
// the texture pixels it shows there, which tells a sharp picture from a blown-up one.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "stage/render/renderer.h"
#include "stage/render/surface_texture.h"

namespace tutu::testing {

class QuadRecorder : public stage::Renderer {
 public:
  struct Quad {
    const stage::Texture* texture;
    float pixelWidth, pixelHeight;                                // frame pixels covered
    float texelWidth, texelHeight;                                // texture pixels shown across them
    float sharpnessX() const { return texelWidth / pixelWidth; }  // 1: one texture pixel a frame pixel
    float sharpnessY() const { return texelHeight / pixelHeight; }
  };

  QuadRecorder(int width, int height) : width_(width), height_(height) {}
  int pixelWidth() const override { return width_; }
  int pixelHeight() const override { return height_; }
  void beginFrame(stage::Color) override { quads.clear(); }
  void drawTriangles(const stage::Texture* texture, const stage::Vertex* vertices, int vertexCount, const int*, int,
                     stage::Blend) override {
    const auto* picture = dynamic_cast<const stage::SurfaceTexture*>(texture);
    if (!picture || vertexCount == 0 || !picture->surface()) return;
    float x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
    float u0 = vertices[0].u, u1 = u0, v0 = vertices[0].v, v1 = v0;
    for (int i = 1; i < vertexCount; ++i) {
      const stage::Vertex& v = vertices[i];
      x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
      u0 = std::min(u0, v.u), u1 = std::max(u1, v.u), v0 = std::min(v0, v.v), v1 = std::max(v1, v.v);
    }
    quads.push_back({texture, x1 - x0, y1 - y0, (u1 - u0) * static_cast<float>(picture->surface()->w),
                     (v1 - v0) * static_cast<float>(picture->surface()->h)});
  }
  bool readPixels(stage::Image&) override { return false; }
  void endFrame() override {}

  std::vector<Quad> quads;

 private:
  int width_, height_;
};

}  // namespace tutu::testing
