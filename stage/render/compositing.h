// Premultiplied pictures and colours put onto the frame's pixels (ARGB8888 or RGB888): by
// pixman where the build has it, by our own loops (stage/render/pixel_loops.h) in the
// browser and for tints with a colour, which pixman cannot give in one pass.
#pragma once

#include "stage/base/color.h"

struct SDL_Surface;
struct SDL_Rect;

namespace stage {

// Which loops blend: the best this build has, or our own (a bench or a test comparing them).
enum class Loops { Best, Ours };

// This build blends with pixman.
bool haveSimdLibrary();

// `from`'s pixels (premultiplied ARGB8888) from (fromX, fromY) on, tinted, over the rectangle
// `to` of `target`, with `sdlBlend` (an SDL_BlendMode). `to` and its place in `from` lie
// inside both surfaces. False when the surfaces are of other formats.
bool composite(SDL_Surface& target, const SDL_Rect& to, const SDL_Surface& from, int fromX, int fromY, Color tint,
               int sdlBlend, Loops loops = Loops::Best);

// Blends one colour over `rect` (inside `target`) as SDL's blended fill does, several times
// faster. False when the target is of another format.
bool blendFill(SDL_Surface& target, const SDL_Rect& rect, Color color, int sdlBlend, Loops loops = Loops::Best);

}  // namespace stage
