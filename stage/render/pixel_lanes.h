// Arithmetic on packed ARGB pixels, for one pixel (a 32-bit word) or four at once (the
// compiler's 4-lane vector, SIMD wherever the target has it), with the same results either
// way: a run may be cut into fours anywhere and give the same pixels.
#pragma once

#include <cstdint>
#include <cstring>

namespace stage::lanes {

using Four = std::uint32_t __attribute__((vector_size(16)));
constexpr int kLanes = 4;

inline Four load(const std::uint32_t* p) {
  Four v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline void store(std::uint32_t* p, Four v) { std::memcpy(p, &v, sizeof v); }

// Two channels at once: bytes 0 and 2, or (shifted down) 1 and 3, of a packed pixel.
constexpr std::uint32_t kEven = 0x00FF00FF;

// Every channel times s / 256, s in 0..256.
template <class P>
P scaled(P p, P s) {
  return ((p & kEven) * s >> 8 & kEven) | (((p >> 8) & kEven) * s & ~kEven);
}

// a + (b - a) * f / 256 on every channel, f in 0..256.
template <class P>
P lerp(P a, P b, P f) {
  const P rb = ((a & kEven) * (256 - f) + (b & kEven) * f) >> 8 & kEven;
  const P ag = (((a >> 8) & kEven) * (256 - f) + ((b >> 8) & kEven) * f) & ~kEven;
  return rb | ag;
}

// Each 32-bit lane's pixel as two 16-bit lanes of two channels apiece (bytes 0 and 2, or 1
// and 3): products of a channel and a weight fit, so filtering needs only 16-bit multiplies,
// which every SIMD has (a 32-bit one is several instructions on a PC's baseline SSE2).
using Two = std::uint16_t __attribute__((vector_size(16)));

// a + (b - a) * f / 256 on every channel, f in 0..256: as `lerp` above.
inline Two lerp(Two a, Two b, Two f) { return (a * (256 - f) + b * f) >> 8; }

// Four pixels filtered at once from their texels above left, above right, below left and
// below right; `fx` and `fy` are the weights across and down, 0..255. The same pixels as
// lerp(lerp(tl, tr, fx), lerp(bl, br, fx), fy) one at a time.
inline Four filtered(Four tl, Four tr, Four bl, Four br, Four fx, Four fy) {
  const Two across = reinterpret_cast<Two>(fx | fx << 16), down = reinterpret_cast<Two>(fy | fy << 16);
  const auto even = [](Four p) { return reinterpret_cast<Two>(p & kEven); };
  const auto odd = [](Four p) { return reinterpret_cast<Two>(p) >> 8; };
  const Two e = lerp(lerp(even(tl), even(tr), across), lerp(even(bl), even(br), across), down);
  const Two o = lerp(lerp(odd(tl), odd(tr), across), lerp(odd(bl), odd(br), across), down);
  return reinterpret_cast<Four>(e) | reinterpret_cast<Four>(o) << 8;
}

// Every channel of four pixels times s / 256, s in 0..256: `scaled` in 16-bit lanes.
inline Four scaledFour(Four p, std::uint32_t s) {
  const auto by = static_cast<std::uint16_t>(s);
  const Two e = reinterpret_cast<Two>(p & kEven) * by >> 8, o = (reinterpret_cast<Two>(p) >> 8) * by >> 8;
  return reinterpret_cast<Four>(e) | reinterpret_cast<Four>(o) << 8;
}

// The left texels and the right ones of four side-by-side pairs (8 bytes each, as read).
inline void splitPairs(std::uint64_t p0, std::uint64_t p1, std::uint64_t p2, std::uint64_t p3, Four& left,
                       Four& right) {
  using Pairs = std::uint64_t __attribute__((vector_size(16)));
  const Four first = reinterpret_cast<Four>(Pairs{p0, p1});
  const Four second = reinterpret_cast<Four>(Pairs{p2, p3});
  left = __builtin_shufflevector(first, second, 0, 2, 4, 6);
  right = __builtin_shufflevector(first, second, 1, 3, 5, 7);
}

}  // namespace stage::lanes
