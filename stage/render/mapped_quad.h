// Pictures drawn turned or slanted (a swaying arm, a tilted head) by our own rasteriser: SDL's
// software triangles sample the nearest pixel, read past a picture's edges and give pixels that
// change with the clip, at several times the cost per pixel of this.
#pragma once

#include "stage/render/renderer.h"

struct SDL_Surface;
struct SDL_Rect;

namespace stage {

// The quad's corners, in the order 0-1-2-3 around it, form a parallelogram both in the frame
// and in the picture, and share one tint: a picture under one affine map.
bool isMappable(const Vertex quad[4]);

// Draws `picture` (ARGB8888, premultiplied) onto `target` (ARGB8888 or RGB888) where the quad lies, only
// inside `clip` (target pixels); frame pixel (0, 0) is target pixel `origin`. A pixel is drawn
// when its centre lies inside the quad, from a filtered sample of the picture's pixels under
// the quad (never those beside it), tinted, with `sdlBlend` (an SDL_BlendMode). What a pixel
// gets depends on its place alone, never on the clip, so parts of a frame can be redrawn.
// False when the surfaces are of other formats.
bool drawMappedQuad(SDL_Surface& target, const SDL_Rect& clip, int originX, int originY, const SDL_Surface& picture,
                    const Vertex quad[4], int sdlBlend);

// Blends one colour over `rect` (target pixels, already inside the target) as SDL's blended
// fill does, several times faster. False when the target is of another format.
bool blendFill(SDL_Surface& target, const SDL_Rect& rect, Color color, int sdlBlend);

}  // namespace stage
