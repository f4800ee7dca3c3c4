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

// Two pixels at once with every channel in a 16-bit lane of its own: products of a channel
// and a weight fit, so filtering needs only 16-bit multiplies, which every SIMD has (a 32-bit
// one is several instructions on a PC's baseline SSE2). Same results as `lerp` and `scaled`.
using Bytes8 = std::uint8_t __attribute__((vector_size(8)));
using Two = std::uint16_t __attribute__((vector_size(16)));

inline Two widened(std::uint32_t first, std::uint32_t second) {
  const std::uint32_t both[2] = {first, second};
  Bytes8 bytes;
  std::memcpy(&bytes, both, sizeof bytes);
  return __builtin_convertvector(bytes, Two);
}

inline void storeNarrowed(std::uint32_t* out, Two v) {
  const Bytes8 bytes = __builtin_convertvector(v, Bytes8);
  std::memcpy(out, &bytes, sizeof bytes);
}

// Each pixel's weight in the four lanes of its channels.
inline Two weights(std::uint32_t first, std::uint32_t second) {
  const auto a = static_cast<std::uint16_t>(first), b = static_cast<std::uint16_t>(second);
  return Two{a, a, a, a, b, b, b, b};
}

inline Two lerp(Two a, Two b, Two f) { return (a * (256 - f) + b * f) >> 8; }

}  // namespace stage::lanes
