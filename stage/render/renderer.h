// What the director draws on: coloured, optionally textured triangles in frame pixels
// (origin top left, y down). The SDL window and the software surface implement it.
#pragma once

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

// Handed to each node's draw(): where to draw and how design points map to pixels.
struct DrawContext {
  Renderer& renderer;
  Affine designToPixels;  // flips y and applies the exact-fit scale
};

}  // namespace stage
