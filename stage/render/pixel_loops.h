// Our own pixel loops over premultiplied ARGB rows, four pixels at a time: the browser's
// blending, the tinted draws everywhere, and the yardstick bench/blend_bench holds pixman to.
// Written with the compiler's vector types, so each becomes SIMD wherever the target has it
// (SSE2 on a PC, WebAssembly's SIMD when asked for) and plain integers elsewhere.
#pragma once

#include <cstdint>

#include "stage/base/color.h"

namespace stage::loops {

// A premultiplied pixel tinted: each colour channel by its own share, all by the opacity.
std::uint32_t tinted(std::uint32_t pixel, Color tint);

// `n` pixels of `src` tinted into `out` (which may be `src`).
void tint(std::uint32_t* out, const std::uint32_t* src, int n, Color tint);

// dst = src + dst * (1 - src alpha): a premultiplied picture over what is there.
void over(std::uint32_t* dst, const std::uint32_t* src, int n);
// dst = src + dst per colour channel, held at 255; dst keeps its alpha (SDL's additive blend).
void add(std::uint32_t* dst, const std::uint32_t* src, int n);

// One premultiplied colour over, or added to, `n` pixels.
void fillOver(std::uint32_t* dst, int n, std::uint32_t colour);
void fillAdd(std::uint32_t* dst, int n, std::uint32_t colour);

// `n` pixels with red and blue changing places, into `out` (which may be `src`): our ARGB
// pictures onto the browser's frame, whose pixels keep red last (ABGR).
void swapRedAndBlue(std::uint32_t* out, const std::uint32_t* src, int n);

// `n` pixels as pictures are decoded (bytes R, G, B, A, read as little-endian words) into
// premultiplied ARGB: each colour times its alpha over 255, rounded down, exactly as SDL's
// conversion and premultiplication make them, in one pass instead of two.
void premultiplyRgba(std::uint32_t* out, const std::uint32_t* rgba, int n);

// A straight-alpha colour as the premultiplied pixel the loops take.
std::uint32_t premultipliedColour(Color colour);

}  // namespace stage::loops
