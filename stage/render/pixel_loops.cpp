// Blending four pixels at a time: each 32-bit lane holds a pixel, and each operation works on
// two of its channels at once (bytes 0 and 2, then 1 and 3, spread to 16 bits apiece).
#include "stage/render/pixel_loops.h"

#include "stage/render/pixel_lanes.h"

namespace stage::loops {

namespace {

using lanes::Four;
using lanes::kEven;
using lanes::kLanes;
using lanes::load;
using lanes::scaled;
using lanes::store;

constexpr std::uint32_t kCarry = 0x01000100;  // where a sum of two such channels overflows

template <class P>
P overOne(P src, P dst) {
  // Never past 255: a premultiplied colour is at most its alpha.
  return src + scaled(dst, 256 - (src >> 24));
}

// Two channels added, each held at 255.
template <class P>
P addedPair(P a, P b) {
  P sum = (a & kEven) + (b & kEven);
  const P carry = sum & kCarry;
  sum |= carry - (carry >> 8);
  return sum & kEven;
}

template <class P>
P addOne(P src, P dst) {
  const P colours = addedPair(src, dst) | addedPair(src >> 8, dst >> 8) << 8;
  return (colours & 0x00FFFFFFu) | (dst & 0xFF000000u);
}

bool allClear(Four v) { return (v[0] | v[1] | v[2] | v[3]) == 0; }
bool allOpaque(Four v) { return (v[0] & v[1] & v[2] & v[3]) >> 24 == 255; }

// A product of two bytes over 255, rounded.
std::uint32_t div255(std::uint32_t v) {
  v += 128;
  return (v + (v >> 8)) >> 8;
}

std::uint32_t byteAt(std::uint32_t p, int shift) { return p >> shift & 0xFF; }

// Two products of bytes (in bytes 0-1 and 2-3) each over 255, rounded down: for x up to
// 255 * 255, x / 255 = (y + y / 256) / 256 with y = x + 1.
template <class P>
P quotientsBy255(P x) {
  x += 0x00010001u;
  return (x + (x >> 8 & kEven)) >> 8 & kEven;
}

template <class P>
P premultipliedOne(P p) {
  const P a = p >> 24;
  const P redBlue = quotientsBy255((p & kEven) * a);  // red in byte 0, blue in byte 2
  const P green = quotientsBy255((p >> 8 & 0xFFu) * a);
  return a << 24 | (redBlue & 0xFFu) << 16 | green << 8 | redBlue >> 16;
}

}  // namespace

std::uint32_t tinted(std::uint32_t p, Color tint) {
  auto channel = [&](int shift, std::uint32_t by) { return div255(div255(byteAt(p, shift) * by) * tint.a) << shift; };
  return div255(byteAt(p, 24) * tint.a) << 24 | channel(16, tint.r) | channel(8, tint.g) | channel(0, tint.b);
}

void tint(std::uint32_t* out, const std::uint32_t* src, int n, Color tint) {
  if (tint.r == 255 && tint.g == 255 && tint.b == 255) {
    // Only faded: every channel by the same share, four pixels at a time.
    const std::uint32_t opacity = tint.a + (tint.a >> 7);  // 0..256
    const Four by = Four{} + opacity;
    int x = 0;
    for (; x + kLanes <= n; x += kLanes) store(out + x, scaled(load(src + x), by));
    for (; x < n; ++x) out[x] = scaled(src[x], opacity);
    return;
  }
  for (int x = 0; x < n; ++x) out[x] = tinted(src[x], tint);
}

void over(std::uint32_t* dst, const std::uint32_t* src, int n) {
  int x = 0;
  for (; x + kLanes <= n; x += kLanes) {
    const Four s = load(src + x);
    // Round a cut-out most pixels are wholly clear or wholly opaque.
    if (allClear(s)) continue;
    store(dst + x, allOpaque(s) ? s : overOne(s, load(dst + x)));
  }
  for (; x < n; ++x) dst[x] = overOne(src[x], dst[x]);
}

void add(std::uint32_t* dst, const std::uint32_t* src, int n) {
  int x = 0;
  for (; x + kLanes <= n; x += kLanes) {
    const Four s = load(src + x);
    if (!allClear(s)) store(dst + x, addOne(s, load(dst + x)));
  }
  for (; x < n; ++x) dst[x] = addOne(src[x], dst[x]);
}

void fillOver(std::uint32_t* dst, int n, std::uint32_t colour) {
  const Four s = Four{} + colour;
  int x = 0;
  for (; x + kLanes <= n; x += kLanes) store(dst + x, overOne(s, load(dst + x)));
  for (; x < n; ++x) dst[x] = overOne(colour, dst[x]);
}

void fillAdd(std::uint32_t* dst, int n, std::uint32_t colour) {
  const Four s = Four{} + colour;
  int x = 0;
  for (; x + kLanes <= n; x += kLanes) store(dst + x, addOne(s, load(dst + x)));
  for (; x < n; ++x) dst[x] = addOne(colour, dst[x]);
}

void swapRedAndBlue(std::uint32_t* out, const std::uint32_t* src, int n) {
  auto swapped = [](auto p) { return (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16; };
  int x = 0;
  for (; x + kLanes <= n; x += kLanes) store(out + x, swapped(load(src + x)));
  for (; x < n; ++x) out[x] = swapped(src[x]);
}

void premultiplyRgba(std::uint32_t* out, const std::uint32_t* rgba, int n) {
  int x = 0;
  for (; x + kLanes <= n; x += kLanes) store(out + x, premultipliedOne(load(rgba + x)));
  for (; x < n; ++x) out[x] = premultipliedOne(rgba[x]);
}

std::uint32_t premultipliedColour(Color c) {
  const std::uint32_t opacity = c.a + (c.a >> 7);  // 0..256
  return scaled(0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b, opacity);
}

}  // namespace stage::loops
