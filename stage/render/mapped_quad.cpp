// A picture under an affine map, pixel by pixel: every value computed from the pixel's own
// place (whole-number steps from the frame's left edge, not from where the clip starts).
#include "stage/render/mapped_quad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace stage {

namespace {

bool near(float a, float b, float within) { return std::fabs(a - b) <= within; }

// A product of two bytes over 255, rounded.
inline std::uint32_t div255(std::uint32_t v) {
  v += 128;
  return (v + (v >> 8)) >> 8;
}

// Two channels at once: bytes 0 and 2, or (shifted down) 1 and 3, of a packed pixel.
constexpr std::uint32_t kEven = 0x00FF00FF;

// a + (b - a) * f / 256 on every channel, f in 0..256.
inline std::uint32_t lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
  const std::uint32_t rb = ((a & kEven) * (256 - f) + (b & kEven) * f) >> 8 & kEven;
  const std::uint32_t ag = (((a >> 8) & kEven) * (256 - f) + ((b >> 8) & kEven) * f) & ~kEven;
  return rb | ag;
}

// Every channel times s / 256, s in 0..256.
inline std::uint32_t scale(std::uint32_t p, std::uint32_t s) {
  return ((p & kEven) * s >> 8 & kEven) | (((p >> 8) & kEven) * s & ~kEven);
}

inline std::uint32_t byteAt(std::uint32_t p, int shift) { return p >> shift & 0xFF; }

// A premultiplied pixel tinted: each colour channel by its own share, all by the opacity.
inline std::uint32_t tinted(std::uint32_t p, Color tint) {
  auto channel = [&](int shift, std::uint32_t by) { return div255(div255(byteAt(p, shift) * by) * tint.a) << shift; };
  return div255(byteAt(p, 24) * tint.a) << 24 | channel(16, tint.r) | channel(8, tint.g) | channel(0, tint.b);
}

inline std::uint32_t added(std::uint32_t src, std::uint32_t dst) {
  auto channel = [&](int shift) { return std::min(255u, byteAt(src, shift) + byteAt(dst, shift)) << shift; };
  return (dst & 0xFF000000) | channel(16) | channel(8) | channel(0);
}

// The part of the picture a quad shows, in whole texels: samples never reach past it, so a
// picture cut from a sheet never shows its neighbours.
struct TexelRange {
  int x0, y0, x1, y1;  // inclusive
};

TexelRange rangeOf(const Vertex q[4], int w, int h) {
  float u0 = q[0].u, u1 = u0, v0 = q[0].v, v1 = v0;
  for (int i = 1; i < 4; ++i) {
    u0 = std::min(u0, q[i].u), u1 = std::max(u1, q[i].u);
    v0 = std::min(v0, q[i].v), v1 = std::max(v1, q[i].v);
  }
  constexpr float kRounding = 0.02f;  // a texel's share that still counts as on the line
  auto first = [](float at, int size) {
    return std::clamp(static_cast<int>(std::floor(at * static_cast<float>(size) + kRounding)), 0, size - 1);
  };
  auto last = [](float at, int size, int from) {
    return std::clamp(static_cast<int>(std::ceil(at * static_cast<float>(size) - kRounding)) - 1, from, size - 1);
  };
  TexelRange r{first(u0, w), first(v0, h), 0, 0};
  r.x1 = last(u1, w, r.x0);
  r.y1 = last(v1, h, r.y0);
  return r;
}

// Frame x where the pixel centres of one row enter and leave the quad.
struct Span {
  double from = -1e9, to = 1e9;  // centres in [from, to)
};

Span spanAt(const Vertex q[4], double sign, double yc) {
  Span span;
  for (int i = 0; i < 4; ++i) {
    const Vertex& p = q[i];
    const Vertex& n = q[(i + 1) % 4];
    // Inside lies to the same side of every edge: k * x + m >= 0.
    const double k = -sign * (static_cast<double>(n.y) - p.y);
    const double m = sign * ((static_cast<double>(n.x) - p.x) * (yc - p.y) + (static_cast<double>(n.y) - p.y) * p.x);
    if (k > 0)
      span.from = std::max(span.from, -m / k);
    else if (k < 0)
      span.to = std::min(span.to, -m / k);
    else if (m < 0)
      return {0, 0};
  }
  return span;
}

int firstCentreAtOrAfter(double x) { return static_cast<int>(std::ceil(std::clamp(x, -1e9, 1e9) - 0.5)); }

// Frame x in [from, to) whose sample at `at + step * (x - x0)` (16.16 texels) has both of its
// texels in [first, last]: `from` and `to` narrowed to that.
void narrowTo(std::int64_t at, std::int64_t step, int first, int last, int& from, int& to, int x0) {
  const std::int64_t lo = static_cast<std::int64_t>(first) << 16, hi = static_cast<std::int64_t>(last) << 16;
  // lo <= at + step * k < hi, for whole k = x - x0.
  auto ceilDiv = [](std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return q + ((a % b != 0) && ((a > 0) == (b > 0)) ? 1 : 0);
  };
  std::int64_t kFrom = 0, kTo = 0;
  if (step == 0) {
    if (at < lo || at >= hi) to = from;
    return;
  }
  if (step > 0) {
    kFrom = ceilDiv(lo - at, step);
    kTo = ceilDiv(hi - at, step);
  } else {
    kFrom = ceilDiv(at - hi + 1, -step);
    kTo = ceilDiv(at - lo + 1, -step);
  }
  from = static_cast<int>(std::clamp<std::int64_t>(x0 + kFrom, from, to));
  to = static_cast<int>(std::clamp<std::int64_t>(x0 + kTo, from, to));
}

enum class Shade { Plain, Faded, Tinted };

// The picture's filtered colour at a sample, premultiplied and tinted.
struct Sampler {
  const std::uint8_t* texels;
  int pitch;
  TexelRange range;
  Color tint;

  const std::uint32_t* rowAt(int y) const {
    return reinterpret_cast<const std::uint32_t*>(texels + static_cast<std::ptrdiff_t>(y) * pitch);
  }
  // Texels outside the range are those at its edge.
  void clamped(std::int64_t u, std::int64_t v, std::uint32_t p[4]) const {
    const int ui = static_cast<int>(std::clamp<std::int64_t>(u >> 16, range.x0 - 1, range.x1));
    const int vi = static_cast<int>(std::clamp<std::int64_t>(v >> 16, range.y0 - 1, range.y1));
    const int xa = std::max(ui, range.x0), xb = std::min(ui + 1, range.x1);
    const std::uint32_t* a = rowAt(std::max(vi, range.y0));
    const std::uint32_t* b = rowAt(std::min(vi + 1, range.y1));
    p[0] = a[xa], p[1] = a[xb], p[2] = b[xa], p[3] = b[xb];
  }
  void inside(std::int64_t u, std::int64_t v, std::uint32_t p[4]) const {
    const std::uint32_t* a = rowAt(static_cast<int>(v >> 16)) + (u >> 16);
    const std::uint32_t* b = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(a) + pitch);
    p[0] = a[0], p[1] = a[1], p[2] = b[0], p[3] = b[1];
  }
};

// One run of a row: every pixel sampled, shaded and blended the same way, the choices made
// once for the run rather than at every pixel.
using Blender = void (*)(const Sampler&, std::uint32_t* row, int from, int to, std::int64_t u, std::int64_t v,
                         std::int64_t uStep, std::int64_t vStep, int x0, bool inside);

template <int kBlend, Shade kShade>
void blendRun(const Sampler& s, std::uint32_t* row, int from, int to, std::int64_t u, std::int64_t v,
              std::int64_t uStep, std::int64_t vStep, int x0, bool inside) {
  const std::uint32_t opacity = s.tint.a + (s.tint.a >> 7);  // 0..256
  u += uStep * (from - x0);
  v += vStep * (from - x0);
  for (int x = from; x < to; ++x, u += uStep, v += vStep) {
    std::uint32_t p[4];
    if (inside)
      s.inside(u, v, p);
    else
      s.clamped(u, v, p);
    // Clear under all four: nothing to add (the common case round a cut-out).
    if (kBlend != SDL_BLENDMODE_NONE && (p[0] | p[1] | p[2] | p[3]) == 0) continue;
    const std::uint32_t fx = static_cast<std::uint32_t>(u >> 8) & 0xFF, fy = static_cast<std::uint32_t>(v >> 8) & 0xFF;
    std::uint32_t src = lerp(lerp(p[0], p[1], fx), lerp(p[2], p[3], fx), fy);
    if (kShade == Shade::Tinted)
      src = tinted(src, s.tint);
    else if (kShade == Shade::Faded)
      src = scale(src, opacity);
    std::uint32_t& dst = row[x];
    // Only opaque pictures are drawn with no blend: there, as under an opaque pixel, the
    // colour is the colour.
    if (kBlend == SDL_BLENDMODE_ADD)
      dst = added(src, dst);
    else if (kBlend == SDL_BLENDMODE_NONE || src >> 24 == 255)
      dst = src;
    else
      dst = src + scale(dst, 256 - (src >> 24));  // never past 255: the colour is at most its alpha
  }
}

template <int kBlend>
Blender blenderShaded(Shade shade) {
  switch (shade) {
    case Shade::Plain:
      return blendRun<kBlend, Shade::Plain>;
    case Shade::Faded:
      return blendRun<kBlend, Shade::Faded>;
    case Shade::Tinted:
      break;
  }
  return blendRun<kBlend, Shade::Tinted>;
}

Blender blenderFor(int sdlBlend, Shade shade) {
  if (sdlBlend == SDL_BLENDMODE_NONE) return blenderShaded<SDL_BLENDMODE_NONE>(shade);
  if (sdlBlend == SDL_BLENDMODE_ADD) return blenderShaded<SDL_BLENDMODE_ADD>(shade);
  return blenderShaded<SDL_BLENDMODE_BLEND>(shade);
}

}  // namespace

bool isMappable(const Vertex q[4]) {
  for (int i = 1; i < 4; ++i)
    if (!(q[i].color == q[0].color)) return false;
  // A parallelogram's diagonals share their midpoint.
  constexpr float kPixels = 0.05f, kPictureShare = 1e-4f;
  return near(q[0].x + q[2].x, q[1].x + q[3].x, kPixels) && near(q[0].y + q[2].y, q[1].y + q[3].y, kPixels) &&
         near(q[0].u + q[2].u, q[1].u + q[3].u, kPictureShare) && near(q[0].v + q[2].v, q[1].v + q[3].v, kPictureShare);
}

bool drawMappedQuad(SDL_Surface& target, const SDL_Rect& clip, int originX, int originY, const SDL_Surface& picture,
                    const Vertex q[4], int sdlBlend) {
  const Uint32 to = target.format->format;
  if (picture.format->format != SDL_PIXELFORMAT_ARGB8888 ||
      (to != SDL_PIXELFORMAT_ARGB8888 && to != SDL_PIXELFORMAT_RGB888) || picture.w <= 0 || picture.h <= 0)
    return false;
  // Corner 0, plus s along edge 0-1, plus t along edge 0-3.
  const double ax = static_cast<double>(q[1].x) - q[0].x, ay = static_cast<double>(q[1].y) - q[0].y;
  const double bx = static_cast<double>(q[3].x) - q[0].x, by = static_cast<double>(q[3].y) - q[0].y;
  const double det = ax * by - ay * bx;
  if (std::fabs(det) < 1e-9) return true;  // no area, nothing to draw
  const double sx = by / det, sy = -bx / det, tx = -ay / det, ty = ax / det;
  const double w = picture.w, h = picture.h;
  const double us = (static_cast<double>(q[1].u) - q[0].u) * w, ut = (static_cast<double>(q[3].u) - q[0].u) * w;
  const double vs = (static_cast<double>(q[1].v) - q[0].v) * h, vt = (static_cast<double>(q[3].v) - q[0].v) * h;
  // Texel coordinates (0 at the first texel's centre) as linear functions of frame x and y.
  const double uX = us * sx + ut * tx, uY = us * sy + ut * ty;
  const double vX = vs * sx + vt * tx, vY = vs * sy + vt * ty;
  const double u0 = q[0].u * w - 0.5 - uX * q[0].x - uY * q[0].y;
  const double v0 = q[0].v * h - 0.5 - vX * q[0].x - vY * q[0].y;
  constexpr double kFixed = 65536.0;
  const std::int64_t uStep = std::llround(uX * kFixed), vStep = std::llround(vX * kFixed);

  const TexelRange range = rangeOf(q, picture.w, picture.h);
  const double sign = det > 0 ? 1.0 : -1.0;
  float top = q[0].y, bottom = top;
  for (int i = 1; i < 4; ++i) top = std::min(top, q[i].y), bottom = std::max(bottom, q[i].y);

  // The clip, in frame pixels, held to the target.
  const int clipX0 = std::max(clip.x, 0) - originX, clipX1 = std::min(clip.x + clip.w, target.w) - originX;
  const int clipY0 = std::max(clip.y, 0) - originY, clipY1 = std::min(clip.y + clip.h, target.h) - originY;
  const int yFrom = std::max(clipY0, firstCentreAtOrAfter(top)), yTo = std::min(clipY1, firstCentreAtOrAfter(bottom));

  const Color tint = q[0].color;
  const Shade shade =
      tint.r == 255 && tint.g == 255 && tint.b == 255 ? (tint.a == 255 ? Shade::Plain : Shade::Faded) : Shade::Tinted;
  const Blender blender = blenderFor(sdlBlend, shade);
  const bool mustLock = SDL_MUSTLOCK(&target);
  if (mustLock && SDL_LockSurface(&target) != 0) return false;
  const Sampler sampler{static_cast<const std::uint8_t*>(picture.pixels), picture.pitch, range, tint};
  for (int y = yFrom; y < yTo; ++y) {
    const double yc = y + 0.5;
    const Span span = spanAt(q, sign, yc);
    const int xFrom = std::max(clipX0, firstCentreAtOrAfter(span.from)),
              xTo = std::min(clipX1, firstCentreAtOrAfter(span.to));
    if (xFrom >= xTo) continue;
    const std::int64_t uRow = std::llround((u0 + uY * yc + uX * 0.5) * kFixed);
    const std::int64_t vRow = std::llround((v0 + vY * yc + vX * 0.5) * kFixed);
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                                 static_cast<std::ptrdiff_t>(y + originY) * target.pitch) +
                originX;
    // Whole steps from x = 0, exact in integers: the same at x wherever the row's drawing starts.
    const std::int64_t u = uRow + uStep * xFrom, v = vRow + vStep * xFrom;
    // Inside [inFrom, inTo) all four texels of every sample lie in the range: no clamping.
    int inFrom = xFrom, inTo = xTo;
    narrowTo(u, uStep, range.x0, range.x1, inFrom, inTo, xFrom);
    narrowTo(v, vStep, range.y0, range.y1, inFrom, inTo, xFrom);
    if (inFrom >= inTo) inFrom = inTo = xTo;
    blender(sampler, row, xFrom, inFrom, u, v, uStep, vStep, xFrom, false);
    blender(sampler, row, inFrom, inTo, u, v, uStep, vStep, xFrom, true);
    blender(sampler, row, inTo, xTo, u, v, uStep, vStep, xFrom, false);
  }
  if (mustLock) SDL_UnlockSurface(&target);
  return true;
}

bool blendFill(SDL_Surface& target, const SDL_Rect& rect, Color color, int sdlBlend) {
  const Uint32 to = target.format->format;
  if ((to != SDL_PIXELFORMAT_ARGB8888 && to != SDL_PIXELFORMAT_RGB888) || SDL_MUSTLOCK(&target)) return false;
  const std::uint32_t opacity = color.a + (color.a >> 7);  // 0..256
  const std::uint32_t src = scale(0xFF000000u | color.r << 16 | color.g << 8 | color.b, opacity);
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * target.pitch);
    if (sdlBlend == SDL_BLENDMODE_ADD) {
      for (int x = rect.x; x < rect.x + rect.w; ++x) row[x] = added(src, row[x]);
    } else {
      const std::uint32_t keep = 256 - (src >> 24);
      for (int x = rect.x; x < rect.x + rect.w; ++x) row[x] = src + scale(row[x], keep);
    }
  }
  return true;
}

}  // namespace stage
