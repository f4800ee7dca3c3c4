// What the director draws on: coloured, optionally textured triangles in frame pixels
// (origin top left, y down). The SDL window and the software surface implement it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "stage/base/color.h"
#include "stage/base/geometry.h"

namespace stage {

class SurfaceTexture;

// A picture, shared by the nodes that show it; each renderer keeps its own copy of it in video
// memory. Every picture is a SurfaceTexture (renderers take that for granted): no other class
// can derive from this one.
class Texture {
 public:
  virtual ~Texture() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;

 private:
  Texture() = default;
  friend class SurfaceTexture;
};

struct Vertex {
  float x, y;  // frame pixels
  Color color;
  float u, v;  // 0..1 across the texture
};

enum class Blend { Alpha, Additive };

// An image in memory, rows top to bottom, 4 bytes a pixel (R, G, B, A).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual int pixelWidth() const = 0;
  virtual int pixelHeight() const = 0;
  virtual void beginFrame(Color clear) = 0;
  virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount, Blend blend) = 0;
  // A black veil `alpha` dark over the whole frame (a fade): two triangles over everything
  // drawn so far (see veilCorners). A renderer that keeps its frames keeps what lies under it
  // apart, so a fade draws again only what moves under it.
  virtual void drawVeil(std::uint8_t alpha);
  // Makes now what the first draw of this picture would make (its video texture), so a
  // scene's first frame costs no more than its later ones.
  // `atOwnSize`: pictures are drawn one picture pixel to a frame pixel (the art's density
  // matches the frame's); otherwise what a picture needs may wait for the size it is drawn at.
  virtual void warm(const Texture& /*texture*/, bool /*atOwnSize*/) {}
  // Readies what drawing these triangles would take (an upload, a picture scaled to the size
  // drawn) without drawing them: a scene about to be shown is rehearsed this way.
  virtual void prepare(const Texture* /*texture*/, const Vertex* /*vertices*/, int /*vertexCount*/,
                       const int* /*indices*/, int /*indexCount*/) {}
  // Reads back what has been drawn so far this frame.
  virtual bool readPixels(Image& out) = 0;
  virtual void endFrame() = 0;
};

// The veil's corners over a frame of w x h pixels, drawn as two triangles: kVeilIndices.
std::array<Vertex, 4> veilCorners(int w, int h, std::uint8_t alpha);
inline constexpr int kVeilIndices[6] = {0, 1, 2, 0, 2, 3};

inline void Renderer::drawVeil(std::uint8_t alpha) {
  const std::array<Vertex, 4> corners = veilCorners(pixelWidth(), pixelHeight(), alpha);
  drawTriangles(nullptr, corners.data(), 4, kVeilIndices, 6, Blend::Alpha);
}

inline std::array<Vertex, 4> veilCorners(int w, int h, std::uint8_t alpha) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const Color c{0, 0, 0, alpha};
  return {{{0, 0, c, 0, 0}, {fw, 0, c, 1, 0}, {fw, fh, c, 1, 1}, {0, fh, c, 0, 1}}};
}

// Handed to each node's draw(): where to draw and how design points map to pixels.
struct DrawContext {
  Renderer& renderer;
  Affine designToPixels;  // flips y and applies the exact-fit scale
};

}  // namespace stage
