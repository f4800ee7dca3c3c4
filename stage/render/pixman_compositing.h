// The frame's blending by pixman, whose SIMD paths beat our own loops (bench/blend_bench):
// premultiplied pictures and colours onto 32-bit pixels. Built where pixman is (not in the
// browser). It filters pictures drawn scaled through our rasteriser (a zoom) too; turned ones
// our rasteriser samples itself: pixman's filtered paths are quick for scaling only, and it
// samples a turned picture slower than we do.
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

// Where a frame pixel's centre falls in a picture: x' = xx * x + xy * y + x0, and y' alike, in
// picture pixels whose centres lie at k + 0.5.
struct Affine {
  double xx, xy, x0, yx, yy, y0;
};

// The part `range` of `picture` (premultiplied ARGB8888) under `map`, filtered, its edge texels
// standing in beyond it, at `opacity`, over the rectangle `to` of `target`, whose first pixel
// is frame pixel (frameX, frameY). Each pixel is sampled at its own frame place, so a frame
// drawn in parts gets the same pixels. Quick for a picture scaled, slow for one turned.
bool drawMapped(SDL_Surface& target, const SDL_Rect& to, int frameX, int frameY, const SDL_Surface& picture,
                const SDL_Rect& range, const Affine& map, std::uint8_t opacity, int sdlBlend);

}  // namespace stage::pixman
