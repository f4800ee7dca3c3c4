// Recognising rectangles among quads.
#include "stage/render/quad_rect.h"

#include <algorithm>

namespace stage {

// Takes the bounds of the four vertices, then tests each vertex against them in any order, noting
// the texture coordinate found on each edge; `r` is written along the way, so its contents count
// only after true.
bool asQuadRect(const Vertex* q, QuadRect& r) {
  r.x0 = std::min({q[0].x, q[1].x, q[2].x, q[3].x});
  r.x1 = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
  r.y0 = std::min({q[0].y, q[1].y, q[2].y, q[3].y});
  r.y1 = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
  // Negated so that a NaN bound fails too, as a zero width or height does.
  if (!(r.x1 > r.x0) || !(r.y1 > r.y0)) return false;
  const Color& c = q[0].color;
  bool seenX0 = false, seenX1 = false, seenY0 = false, seenY1 = false;
  for (int i = 0; i < 4; ++i) {
    const Vertex& v = q[i];
    // Exact comparison works because the bounds are copies of vertex coordinates.
    const bool onX = v.x == r.x0 || v.x == r.x1, onY = v.y == r.y0 || v.y == r.y1;
    if (!onX || !onY || v.color.r != c.r || v.color.g != c.g || v.color.b != c.b || v.color.a != c.a) return false;
    const bool left = v.x == r.x0, top = v.y == r.y0;
    float& u = left ? r.uAtX0 : r.uAtX1;
    float& t = top ? r.vAtY0 : r.vAtY1;
    bool& seenU = left ? seenX0 : seenX1;
    bool& seenV = top ? seenY0 : seenY1;
    // The first vertex on an edge sets its coordinate; a later one must match it exactly.
    if ((seenU && u != v.u) || (seenV && t != v.v)) return false;
    u = v.u, t = v.v;
    seenU = seenV = true;
  }
  if (!seenX0 || !seenX1 || !seenY0 || !seenY1) return false;
  // With u 0.75 at x0 and 0.25 at x1, flipX is true, u0 0.25 and u1 0.75.
  r.flipX = r.uAtX0 > r.uAtX1;
  r.flipY = r.vAtY0 > r.vAtY1;
  r.u0 = std::min(r.uAtX0, r.uAtX1), r.u1 = std::max(r.uAtX0, r.uAtX1);
  r.v0 = std::min(r.vAtY0, r.vAtY1), r.v1 = std::max(r.vAtY0, r.vAtY1);
  r.color = c;
  return true;
}

}  // namespace stage
