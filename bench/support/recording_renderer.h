// A renderer that passes every draw on to the real one and, while asked, keeps a copy of the
// frame's calls: what a bench replays through plain SDL to compare with the engine.
#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

#include "stage/render/renderer.h"

namespace tutu::bench {

class RecordingRenderer : public stage::Renderer {
 public:
  struct Call {
    const stage::Texture* texture;
    std::vector<stage::Vertex> vertices;
    std::vector<int> indices;
    stage::Blend blend;
  };

  explicit RecordingRenderer(stage::Renderer& real) : real_(real) {}
  int pixelWidth() const override { return real_.pixelWidth(); }
  int pixelHeight() const override { return real_.pixelHeight(); }
  void beginFrame(stage::Color c) override {
    if (recording) {
      calls.clear();
      clear = c;
    }
    real_.beginFrame(c);
  }
  void drawTriangles(const stage::Texture* t, const stage::Vertex* v, int vn, const int* i, int in,
                     stage::Blend b) override {
    if (recording) calls.push_back({t, {v, v + vn}, {i, i + in}, b});
    real_.drawTriangles(t, v, vn, i, in, b);
  }
  // The real renderer is told it is the veil (see Renderer::drawVeil); a replay draws its triangles.
  void drawVeil(std::uint8_t alpha) override {
    if (recording) {
      const auto corners = stage::veilCorners(pixelWidth(), pixelHeight(), alpha);
      calls.push_back({nullptr,
                       {corners.begin(), corners.end()},
                       {std::begin(stage::kVeilIndices), std::end(stage::kVeilIndices)},
                       stage::Blend::Alpha});
    }
    real_.drawVeil(alpha);
  }
  void warm(const stage::Texture& t, bool atOwnSize) override { real_.warm(t, atOwnSize); }
  void prepare(const stage::Texture* t, const stage::Vertex* v, int vn, const int* i, int in) override {
    real_.prepare(t, v, vn, i, in);
  }
  bool readPixels(stage::Image& out) override { return real_.readPixels(out); }
  void endFrame() override { real_.endFrame(); }

  bool recording = true;
  std::vector<Call> calls;  // the last frame recorded
  stage::Color clear;

 private:
  stage::Renderer& real_;
};

}  // namespace tutu::bench
