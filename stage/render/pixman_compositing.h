// The frame's blending by pixman, whose SIMD paths beat our own loops (bench/blend_bench):
// premultiplied pictures and colours onto 32-bit pixels. Built where pixman is (not in the
// browser). Turned pictures are sampled by our own rasteriser: pixman's filtered paths are
// fast for scaling only, and it samples a turned picture slower than we do.
#pragma once

#include <cstdint>

#include "stage/base/color.h"

struct SDL_Surface;
struct SDL_Rect;

namespace stage::pixman {

// `from`'s pixels (premultiplied ARGB8888) from (fromX, fromY) on, over the rectangle `to` of
// `target` (ARGB8888 or RGB888), at `opacity`, with `sdlBlend` (an SDL_BlendMode); both
// rectangles lie inside their surfaces. False when the surfaces are of other formats.
bool composite(SDL_Surface& target, const SDL_Rect& to, const SDL_Surface& from, int fromX, int fromY,
               std::uint8_t opacity, int sdlBlend);

// One colour blended over `rect` (inside `target`).
bool fill(SDL_Surface& target, const SDL_Rect& rect, Color colour, int sdlBlend);

}  // namespace stage::pixman
