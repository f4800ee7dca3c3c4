// One frame's draw calls as the software renderer keeps them: compared with the next frame's
// to find what changed, then replayed where it did.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "stage/render/damage.h"
#include "stage/render/pixel_rect.h"
#include "stage/render/renderer.h"

struct SDL_Surface;

namespace stage {

class InkRows;

// What the frame diff compares: two calls with equal keys (and equal vertices, for the forms
// that have them) put down the same pixels.
struct DrawKey {
  enum class Form : std::uint8_t {
    Geometry,  // triangles as given (shaded or shaped fills)
    Copy,      // a picture copied pixel for pixel, or its copy scaled to the size drawn
    Fill,      // an unrotated rectangle of one colour (a veil, a panel), filled by SDL
    Mapped,    // a picture turned or slanted, drawn by our own rasteriser
  };
  Form form = Form::Geometry;
  int sdlBlend = 0;           // the SDL blend mode it is drawn with
  std::uint64_t picture = 0;  // which picture (0: none), never reused like an address
  std::uint64_t variant = 0;  // which copy of it: 0 its own pixels, else the scaled size
  Color color;                // copies: the tint and opacity; fills: the colour
  PixelRect source, target;   // copies: picture pixels to frame pixels; fills: target
  bool operator==(const DrawKey&) const = default;
};

// What drawing a call takes. Never compared: addresses are reused from frame to frame.
struct DrawPayload {
  const SDL_Surface* pixels = nullptr;    // copies and mapped: the premultiplied pixels drawn from
  std::shared_ptr<const void> keepAlive;  // the picture, until the call has been drawn
  const InkRows* ink = nullptr;           // mapped: where the picture has ink (kept alive with it)
};

struct DrawCall {
  DrawKey key;
  DrawPayload payload;
  int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  PixelRect bounds;  // every pixel it may touch
  std::uint64_t hash = 0;
};

class FrameRecord {
 public:
  void reset(Color clear, const PixelRect& frame);
  // Geometry or mapped: vertices and indices are copied; the call's bounds and hash are filled in.
  void addGeometry(DrawKey key, DrawPayload payload, const Vertex* vertices, int vertexCount, const int* indices,
                   int indexCount);
  // Copies and fills, whose form the key says: a rectangle of the frame, `key.target`.
  void addRect(DrawKey key, DrawPayload payload);

  const std::vector<DrawCall>& calls() const { return calls_; }
  const Vertex* vertices(const DrawCall& c) const { return vertices_.data() + c.firstVertex; }
  const int* indices(const DrawCall& c) const { return indices_.data() + c.firstIndex; }
  Color clear() const { return clear_; }
  const PixelRect& frame() const { return frame_; }
  // Lets the pictures go once the calls are drawn; the record stays comparable.
  void releasePictures();

  // Calls [from, to) of a frame.
  struct Calls {
    std::size_t from = 0, to = 0;
  };
  Calls all() const { return {0, calls_.size()}; }

  // What differs between `before` and `after` (whole, when the frame itself changed): the
  // calls of either that the other does not have in the same order. Pixels under the calls
  // both share, in the same order, come out the same.
  static Damage changes(const FrameRecord& before, const FrameRecord& after) {
    return changes(before, before.all(), after, after.all());
  }
  // The same for some of the calls of each: those under a veil, those over it.
  static Damage changes(const FrameRecord& before, Calls inBefore, const FrameRecord& after, Calls inAfter);

 private:
  bool same(const DrawCall& a, const FrameRecord& other, const DrawCall& b) const;
  static std::vector<int> pairSameCalls(const FrameRecord& before, std::size_t fromA, std::size_t n,
                                        const FrameRecord& after, std::size_t fromB, std::size_t m);
  static std::vector<bool> keptInOrder(const std::vector<int>& partner);
  void finish(DrawCall& call);

  Color clear_;
  PixelRect frame_;
  std::vector<DrawCall> calls_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace stage
