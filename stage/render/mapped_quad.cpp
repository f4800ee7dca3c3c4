// A picture under an affine map, pixel by pixel: every value computed from the pixel's own
// place (whole-number steps from the frame's left edge, not from where the clip starts).
#include "stage/render/mapped_quad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "stage/render/compositing.h"
#include "stage/render/ink_rows.h"
#include "stage/render/pixel_lanes.h"
#include "stage/render/pixel_loops.h"
#include "stage/render/pixel_row.h"
#ifdef TUTU_HAVE_PIXMAN
#include "stage/render/pixman_compositing.h"
#endif

namespace stage {

namespace {

bool near(float a, float b, float within) { return std::fabs(a - b) <= within; }

using lanes::Four;
using lanes::lerp;
using lanes::scaled;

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

std::uint32_t weightOf(std::int64_t at) { return static_cast<std::uint32_t>(at >> 8) & 0xFF; }

// The picture's filtered colour at a sample, premultiplied and tinted.
struct Sampler {
  const std::uint8_t* texels;
  int pitch;
  TexelRange range;
  Color tint;
  const InkRows* ink;  // or none
  // From a texel to where the same pixel's texels lie a few rows of the frame further down:
  // read ahead of need there, the pictures come from memory while this row is filtered.
  std::ptrdiff_t ahead;
  std::ptrdiff_t bytes;  // of the picture's pixels

  // Asks for the texels at `offset` (bytes, held inside the picture) to be on their way.
  void readAhead(std::ptrdiff_t offset) const {
    __builtin_prefetch(texels + std::clamp<std::ptrdiff_t>(offset, 0, bytes - 1));
  }

  // Every texel the sample at (u, v) reads inside the range is clear.
  bool readsNoInk(std::int64_t u, std::int64_t v) const {
    const auto column = static_cast<int>(u >> 16), row = static_cast<int>(v >> 16);
    return column + 1 < ink->first(row) || column > ink->last(row);
  }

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

// The part of a run whose pixels may have ink: outside it they were left clear.
struct Inked {
  int from, to;
  bool empty() const { return from >= to; }
};

// One run of a row: every pixel sampled and shaded the same way, the choices made once for
// the run rather than at every pixel. `out` is the pixel at frame x = `x0`.
using Sampling = Inked (*)(const Sampler&, std::uint32_t* out, int from, int to, std::int64_t u, std::int64_t v,
                           std::int64_t uStep, std::int64_t vStep, int x0, bool inside);

template <Shade kShade>
std::uint32_t shaded(std::uint32_t src, const Sampler& s, std::uint32_t opacity) {
  if constexpr (kShade == Shade::Faded) return scaled(src, opacity);
  if constexpr (kShade == Shade::Tinted) return loops::tinted(src, s.tint);
  return src;
}

template <Shade kShade>
Inked sampleRun(const Sampler& s, std::uint32_t* out, int from, int to, std::int64_t u, std::int64_t v,
                std::int64_t uStep, std::int64_t vStep, int x0, bool inside) {
  const std::uint32_t opacity = s.tint.a + (s.tint.a >> 7);  // 0..256
  u += uStep * (from - x0);
  v += vStep * (from - x0);
  int x = from;
  if (inside && s.ink) {
    // The clear ends of the run are not read: their pixels stay clear.
    for (; x < to && s.readsNoInk(u, v); ++x) u += uStep, v += vStep;
    for (std::int64_t back = to - 1 - x; to > x && s.readsNoInk(u + uStep * back, v + vStep * back); --back) --to;
  }
  const Inked inked{x, to};
  if (inside) {
    // Four pixels at a time: each one's texels read as two pairs (above and below, 8 bytes
    // each), then all four filtered at once. The weights come from the low bits of u and v,
    // stepped in lanes of their own.
    const std::uint8_t* texels = s.texels;
    const std::ptrdiff_t pitch = s.pitch;
    const auto low = [](std::int64_t at) { return static_cast<std::uint32_t>(at); };
    Four uLow = Four{low(u), low(u + uStep), low(u + 2 * uStep), low(u + 3 * uStep)};
    Four vLow = Four{low(v), low(v + vStep), low(v + 2 * vStep), low(v + 3 * vStep)};
    const std::uint32_t uFour = low(4 * uStep), vFour = low(4 * vStep);
    for (; x + 4 <= to; x += 4, uLow += uFour, vLow += vFour) {
      // Written out four times rather than looped: the pairs stay in registers.
      std::uint64_t above[4], below[4];
      const auto read = [&](int k) {
        const std::ptrdiff_t at = ((v + k * vStep) >> 16) * pitch + ((u + k * uStep) >> 16) * 4;
        s.readAhead(at + s.ahead), s.readAhead(at + s.ahead + pitch);
        std::memcpy(&above[k], texels + at, 8);
        std::memcpy(&below[k], texels + at + pitch, 8);
      };
      read(0), read(1), read(2), read(3);
      u += 4 * uStep, v += 4 * vStep;
      Four tl, tr, bl, br;
      lanes::splitPairs(above[0], above[1], above[2], above[3], tl, tr);
      lanes::splitPairs(below[0], below[1], below[2], below[3], bl, br);
      Four src = lanes::filtered(tl, tr, bl, br, uLow >> 8 & 0xFF, vLow >> 8 & 0xFF);
      if constexpr (kShade == Shade::Faded) src = lanes::scaledFour(src, opacity);
      std::uint32_t* four = out + (x - x0);
      lanes::store(four, src);
      if constexpr (kShade == Shade::Tinted)
        for (int k = 0; k < 4; ++k) four[k] = loops::tinted(four[k], s.tint);
    }
  }
  for (; x < to; ++x, u += uStep, v += vStep) {
    std::uint32_t p[4];
    if (inside)
      s.inside(u, v, p);
    else
      s.clamped(u, v, p);
    if ((p[0] | p[1] | p[2] | p[3]) == 0) continue;
    const std::uint32_t fx = weightOf(u), fy = weightOf(v);
    out[x - x0] = shaded<kShade>(lerp(lerp(p[0], p[1], fx), lerp(p[2], p[3], fx), fy), s, opacity);
  }
  return inked;
}

Sampling samplingFor(Shade shade) {
  switch (shade) {
    case Shade::Plain:
      return sampleRun<Shade::Plain>;
    case Shade::Faded:
      return sampleRun<Shade::Faded>;
    case Shade::Tinted:
      break;
  }
  return sampleRun<Shade::Tinted>;
}

// Picture coordinates as linear functions of the frame's: texel (0 at the first texel's
// centre) u = u0 + uX * x + uY * y at pixel centre (x, y), and v alike.
struct Mapping {
  double uX, uY, u0, vX, vY, v0;
  double sign;  // which way round the corners go
};

bool mappingOf(const Vertex q[4], double w, double h, Mapping& m) {
  // Corner 0, plus s along edge 0-1, plus t along edge 0-3.
  const double ax = static_cast<double>(q[1].x) - q[0].x, ay = static_cast<double>(q[1].y) - q[0].y;
  const double bx = static_cast<double>(q[3].x) - q[0].x, by = static_cast<double>(q[3].y) - q[0].y;
  const double det = ax * by - ay * bx;
  if (std::fabs(det) < 1e-9) return false;  // no area, nothing to draw
  const double sx = by / det, sy = -bx / det, tx = -ay / det, ty = ax / det;
  const double us = (static_cast<double>(q[1].u) - q[0].u) * w, ut = (static_cast<double>(q[3].u) - q[0].u) * w;
  const double vs = (static_cast<double>(q[1].v) - q[0].v) * h, vt = (static_cast<double>(q[3].v) - q[0].v) * h;
  m.uX = us * sx + ut * tx, m.uY = us * sy + ut * ty;
  m.vX = vs * sx + vt * tx, m.vY = vs * sy + vt * ty;
  m.u0 = q[0].u * w - 0.5 - m.uX * q[0].x - m.uY * q[0].y;
  m.v0 = q[0].v * h - 0.5 - m.vX * q[0].x - m.vY * q[0].y;
  m.sign = det > 0 ? 1.0 : -1.0;
  return true;
}

// The quad's pixels in each row of `area`: [from, to) in frame x, or none.
template <class Row>
void eachRow(const Vertex q[4], const Mapping& m, const PixelRect& area, Row&& row) {
  for (int y = area.y0; y < area.y1; ++y) {
    const Span span = spanAt(q, m.sign, y + 0.5);
    const int from = std::max(area.x0, firstCentreAtOrAfter(span.from)),
              to = std::min(area.x1, firstCentreAtOrAfter(span.to));
    if (from < to) row(y, from, to);
  }
}

// Bytes from a texel to the one the same frame column reads some rows further down.
std::ptrdiff_t aheadOf(const Mapping& m, int pitch) {
  constexpr double kRows = 2;
  return static_cast<std::ptrdiff_t>(std::lround(m.vY * kRows)) * pitch +
         static_cast<std::ptrdiff_t>(std::lround(m.uY * kRows)) * 4;
}

// Our own sampling, row by row, in three runs: clamped to the range, inside it, clamped.
// `rowAt(y, from, to)` gives where the pixels [from, to) of row y go (clear), `done(y, from,
// inkFrom, inkTo)` is told they are there and which of them may have ink (the rest stay clear).
template <class RowAt, class Done>
void sampleOurselves(const SDL_Surface& picture, const InkRows* ink, const Vertex q[4], const Mapping& m,
                     const PixelRect& area, const TexelRange& range, RowAt&& rowAt, Done&& done) {
  constexpr double kFixed = 65536.0;
  const std::int64_t uStep = std::llround(m.uX * kFixed), vStep = std::llround(m.vX * kFixed);
  const Color tint = q[0].color;
  const Shade shade =
      tint.r == 255 && tint.g == 255 && tint.b == 255 ? (tint.a == 255 ? Shade::Plain : Shade::Faded) : Shade::Tinted;
  const Sampling sampling = samplingFor(shade);
  const Sampler sampler{static_cast<const std::uint8_t*>(picture.pixels),
                        picture.pitch,
                        range,
                        tint,
                        ink && !ink->empty() ? ink : nullptr,
                        aheadOf(m, picture.pitch),
                        static_cast<std::ptrdiff_t>(picture.pitch) * picture.h};
  eachRow(q, m, area, [&](int y, int xFrom, int xTo) {
    const double yc = y + 0.5;
    const std::int64_t uRow = std::llround((m.u0 + m.uY * yc + m.uX * 0.5) * kFixed);
    const std::int64_t vRow = std::llround((m.v0 + m.vY * yc + m.vX * 0.5) * kFixed);
    std::uint32_t* row = rowAt(y, xFrom, xTo);
    // Whole steps from x = 0, exact in integers: the same at x wherever the row's drawing starts.
    const std::int64_t u = uRow + uStep * xFrom, v = vRow + vStep * xFrom;
    // Inside [inFrom, inTo) all four texels of every sample lie in the range: no clamping.
    int inFrom = xFrom, inTo = xTo;
    narrowTo(u, uStep, range.x0, range.x1, inFrom, inTo, xFrom);
    narrowTo(v, vStep, range.y0, range.y1, inFrom, inTo, xFrom);
    if (inFrom >= inTo) inFrom = inTo = xTo;
    const Inked left = sampling(sampler, row, xFrom, inFrom, u, v, uStep, vStep, xFrom, false);
    const Inked middle = sampling(sampler, row, inFrom, inTo, u, v, uStep, vStep, xFrom, true);
    const Inked right = sampling(sampler, row, inTo, xTo, u, v, uStep, vStep, xFrom, false);
    // The row's clear ends need no blending.
    const int first = !left.empty() ? left.from : !middle.empty() ? middle.from : right.from;
    const int last = !right.empty() ? right.to : !middle.empty() ? middle.to : left.to;
    if (first < last) done(y, xFrom, first, last);
  });
}

// Clear round the quad: its pixels are blended on whatever the draw's mode (an opaque
// picture's pixels, blended, are copied all the same).
int blendOfTurned(int sdlBlend) { return sdlBlend == SDL_BLENDMODE_ADD ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

#ifdef TUTU_HAVE_PIXMAN
bool isColoured(Color tint) { return tint.r != 255 || tint.g != 255 || tint.b != 255; }

// A picture only scaled (a zoom), filtered by pixman straight onto the frame.
bool drawScaledByPixman(SDL_Surface& target, int originX, int originY, const SDL_Surface& picture, const Vertex q[4],
                        const Mapping& m, const PixelRect& area, int sdlBlend) {
  const TexelRange range = rangeOf(q, picture.w, picture.h);
  const SDL_Rect part{range.x0, range.y0, range.x1 - range.x0 + 1, range.y1 - range.y0 + 1};
  const SDL_Rect to{area.x0 + originX, area.y0 + originY, area.x1 - area.x0, area.y1 - area.y0};
  // pixman puts texel k's centre at k + 0.5.
  const pixman::Affine map{m.uX, m.uY, m.u0 + 0.5, m.vX, m.vY, m.v0 + 0.5};
  return pixman::drawMapped(target, to, area.x0, area.y0, picture, part, map, q[0].color.a, sdlBlend);
}
#endif

}  // namespace

bool isMappable(const Vertex q[4]) {
  for (int i = 1; i < 4; ++i)
    if (!(q[i].color == q[0].color)) return false;
  // A parallelogram's diagonals share their midpoint.
  constexpr float kPixels = 0.05f, kPictureShare = 1e-4f;
  return near(q[0].x + q[2].x, q[1].x + q[3].x, kPixels) && near(q[0].y + q[2].y, q[1].y + q[3].y, kPixels) &&
         near(q[0].u + q[2].u, q[1].u + q[3].u, kPictureShare) && near(q[0].v + q[2].v, q[1].v + q[3].v, kPictureShare);
}

PixelRect mappedBounds(const Vertex q[4]) {
  float left = q[0].x, right = left, top = q[0].y, bottom = top;
  for (int i = 1; i < 4; ++i) {
    left = std::min(left, q[i].x), right = std::max(right, q[i].x);
    top = std::min(top, q[i].y), bottom = std::max(bottom, q[i].y);
  }
  return {firstCentreAtOrAfter(left), firstCentreAtOrAfter(top), firstCentreAtOrAfter(right),
          firstCentreAtOrAfter(bottom)};
}

SDL_Surface* turnedPixels(const SDL_Surface& picture, const Vertex q[4], const PixelRect& area, const InkRows* ink) {
  if (picture.format->format != SDL_PIXELFORMAT_ARGB8888 || picture.w <= 0 || picture.h <= 0 || area.empty())
    return nullptr;
  // Made clear: what is not the quad's stays so.
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, area.x1 - area.x0, area.y1 - area.y0, 32, SDL_PIXELFORMAT_ARGB8888);
  Mapping m{};
  if (!out || !mappingOf(q, picture.w, picture.h, m)) return out;
  sampleOurselves(
      picture, ink, q, m, area, rangeOf(q, picture.w, picture.h),
      [&](int y, int from, int) { return pixelRow(*out, from - area.x0, y - area.y0); }, [](int, int, int, int) {});
  return out;
}

bool isScaledOnly(const Vertex q[4]) {
  Mapping m{};
  return mappingOf(q, 1, 1, m) && m.uY == 0 && m.vX == 0;
}

void putTurned(SDL_Surface& target, const SDL_Rect& clip, int originX, int originY, const SDL_Surface& turned,
               const PixelRect& area, int sdlBlend) {
  const SDL_Rect placed{originX + area.x0, originY + area.y0, turned.w, turned.h};
  const SDL_Rect whole{0, 0, target.w, target.h};
  SDL_Rect inClip{}, drawn{};
  if (!isFramePixels(target) || SDL_MUSTLOCK(&target) || !SDL_IntersectRect(&placed, &clip, &inClip) ||
      !SDL_IntersectRect(&inClip, &whole, &drawn))
    return;
  // A turned picture's pixels are put on by our own loops, whether kept or drawn straight: the
  // same pixels either way.
  for (int y = drawn.y; y < drawn.y + drawn.h; ++y)
    blendRun(pixelRow(target, drawn.x, y), pixelRow(turned, drawn.x - placed.x, y - placed.y), drawn.w, Color::white(),
             blendOfTurned(sdlBlend), target);
}

bool drawMappedQuad(SDL_Surface& target, const SDL_Rect& clip, int originX, int originY, const SDL_Surface& picture,
                    const Vertex q[4], int sdlBlend, Loops loops, const InkRows* ink) {
  if (picture.format->format != SDL_PIXELFORMAT_ARGB8888 || !isFramePixels(target) || SDL_MUSTLOCK(&target) ||
      picture.w <= 0 || picture.h <= 0)
    return false;
  // The clip, in frame pixels, held to the target.
  const PixelRect inClip{std::max(clip.x, 0) - originX, std::max(clip.y, 0) - originY,
                         std::min(clip.x + clip.w, target.w) - originX, std::min(clip.y + clip.h, target.h) - originY};
  const PixelRect area = mappedBounds(q).clippedTo(inClip);
  Mapping m{};
  if (area.empty() || !mappingOf(q, picture.w, picture.h, m)) return true;
#ifdef TUTU_HAVE_PIXMAN
  if (loops == Loops::Best && m.uY == 0 && m.vX == 0 && !isColoured(q[0].color))
    return drawScaledByPixman(target, originX, originY, picture, q, m, area, sdlBlend);
#endif
  (void)loops;
  // Each row sampled into a clear run of its own, then blended straight onto the target.
  std::vector<std::uint32_t> run(static_cast<std::size_t>(area.x1 - area.x0));
  sampleOurselves(
      picture, ink, q, m, area, rangeOf(q, picture.w, picture.h),
      [&](int, int from, int to) {
        std::fill(run.begin(), run.begin() + (to - from), 0u);
        return run.data();
      },
      [&](int y, int rowFrom, int from, int to) {
        blendRun(pixelRow(target, from + originX, y + originY), run.data() + (from - rowFrom), to - from,
                 Color::white(), blendOfTurned(sdlBlend), target);
      });
  return true;
}

}  // namespace stage
