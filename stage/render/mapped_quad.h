// Pictures drawn turned or slanted (a swaying arm, a tilted head) by our own rasteriser: SDL's
// software triangles sample the nearest pixel, read past a picture's edges and give pixels that
// change with the clip, at several times the cost per pixel of this.
#pragma once

#include "stage/render/compositing.h"
#include "stage/render/pixel_rect.h"
#include "stage/render/renderer.h"

struct SDL_Surface;
struct SDL_Rect;

namespace stage {

class InkRows;

// The quad's corners, in the order 0-1-2-3 around it, form a parallelogram both in the frame
// and in the picture, and share one tint: a picture under one affine map.
bool isMappable(const Vertex quad[4]);

// The frame pixels whose centres may lie inside the quad.
PixelRect mappedBounds(const Vertex quad[4]);

// The quad's own pixels over `area` (frame pixels): `picture` (ARGB8888, premultiplied) where
// the quad lies, tinted, clear elsewhere; a pixel is the quad's when its centre lies inside,
// and gets a filtered sample of the picture's pixels under the quad (never those beside it).
// What a pixel gets depends on its place alone, never on `area`, so a frame may be drawn in
// parts, and a quad that does not move is drawn once and kept (see TurnedCopies). Null for an
// empty area or a picture of another format; the caller frees it. `ink`, the picture's
// (InkRows), if given, spares reading clear texels: the same pixels, sooner.
SDL_Surface* turnedPixels(const SDL_Surface& picture, const Vertex quad[4], const PixelRect& area,
                          const InkRows* ink = nullptr);

// The quad is its picture scaled, neither turned nor slanted (a zoom): drawn straight, never
// kept (a picture that stays at a size gets a scaled copy instead).
bool isScaledOnly(const Vertex quad[4]);

// The turned pixels put onto `target` (ARGB8888 or RGB888) with `sdlBlend` (an SDL_BlendMode),
// only inside `clip` (target pixels); frame pixel (0, 0) is target pixel `origin`.
void putTurned(SDL_Surface& target, const SDL_Rect& clip, int originX, int originY, const SDL_Surface& turned,
               const PixelRect& area, int sdlBlend);

// Draws the quad straight onto `target`, only inside `clip`: the pixels turnedPixels and
// putTurned give, but for a zoom, which pixman filters where the build has it (`loops`: Ours
// makes it ours too; `ink` as for turnedPixels). False when the surfaces are of other formats.
bool drawMappedQuad(SDL_Surface& target, const SDL_Rect& clip, int originX, int originY, const SDL_Surface& picture,
                    const Vertex quad[4], int sdlBlend, Loops loops = Loops::Best, const InkRows* ink = nullptr);

}  // namespace stage
