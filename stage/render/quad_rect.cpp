// Recognising rectangles among quads, and cutting one down to the frame.
#include "stage/render/quad_rect.h"

#include <algorithm>

namespace stage {

bool asQuadRect(const Vertex* q, QuadRect& r) {
  r.x0 = std::min({q[0].x, q[1].x, q[2].x, q[3].x});
  r.x1 = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
  r.y0 = std::min({q[0].y, q[1].y, q[2].y, q[3].y});
  r.y1 = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
  if (!(r.x1 > r.x0) || !(r.y1 > r.y0)) return false;
  const Color& c = q[0].color;
  bool seenX0 = false, seenX1 = false, seenY0 = false, seenY1 = false;
  for (int i = 0; i < 4; ++i) {
    const Vertex& v = q[i];
    const bool onX = v.x == r.x0 || v.x == r.x1, onY = v.y == r.y0 || v.y == r.y1;
    if (!onX || !onY || v.color.r != c.r || v.color.g != c.g || v.color.b != c.b || v.color.a != c.a) return false;
    const bool left = v.x == r.x0, top = v.y == r.y0;
    float& u = left ? r.uAtX0 : r.uAtX1;
    float& t = top ? r.vAtY0 : r.vAtY1;
    bool& seenU = left ? seenX0 : seenX1;
    bool& seenV = top ? seenY0 : seenY1;
    if ((seenU && u != v.u) || (seenV && t != v.v)) return false;
    u = v.u, t = v.v;
    seenU = seenV = true;
  }
  if (!seenX0 || !seenX1 || !seenY0 || !seenY1) return false;
  r.flipX = r.uAtX0 > r.uAtX1;
  r.flipY = r.vAtY0 > r.vAtY1;
  r.u0 = std::min(r.uAtX0, r.uAtX1), r.u1 = std::max(r.uAtX0, r.uAtX1);
  r.v0 = std::min(r.vAtY0, r.vAtY1), r.v1 = std::max(r.vAtY0, r.vAtY1);
  r.color = c;
  return true;
}

bool QuadRect::insideFrame(float w, float h, Vertex out[4]) const {
  const float fx0 = std::max(x0, 0.0f), fx1 = std::min(x1, w);
  const float fy0 = std::max(y0, 0.0f), fy1 = std::min(y1, h);
  if (!(fx1 > fx0) || !(fy1 > fy0)) return false;
  auto u = [&](float x) { return uAtX0 + (uAtX1 - uAtX0) * (x - x0) / (x1 - x0); };
  auto v = [&](float y) { return vAtY0 + (vAtY1 - vAtY0) * (y - y0) / (y1 - y0); };
  out[0] = {fx0, fy0, color, u(fx0), v(fy0)};
  out[1] = {fx1, fy0, color, u(fx1), v(fy0)};
  out[2] = {fx1, fy1, color, u(fx1), v(fy1)};
  out[3] = {fx0, fy1, color, u(fx0), v(fy1)};
  return true;
}

}  // namespace stage
