// A quad that is an unrotated rectangle: the shape most pictures are drawn in, which the
// software renderer copies itself instead of leaving it to SDL's triangles.
#pragma once

#include "stage/render/renderer.h"

namespace stage {

struct QuadRect {
  float x0, y0, x1, y1;              // in frame pixels, smaller first
  float u0, v0, u1, v1;              // the picture's part, smaller first
  float uAtX0, uAtX1, vAtY0, vAtY1;  // which picture edge lands on which frame edge
  bool flipX, flipY;
  Color color;
};

// True when the four vertices lie on an unrotated rectangle, one colour, u following x and v
// following y (either way round).
bool asQuadRect(const Vertex* quad, QuadRect& out);

}  // namespace stage
