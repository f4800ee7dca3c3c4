// Premultiplied pictures and colours put onto the frame's pixels (ARGB8888 or RGB888, or red
// last as the browser keeps them, ABGR8888 or BGR888): by
// pixman where the build has it, by our own loops (stage/render/pixel_loops.h) in the
// browser and for tints with a colour, which pixman cannot give in one pass.
#pragma once

#include <cstdint>

#include "stage/base/color.h"

struct SDL_Surface;
struct SDL_Rect;

namespace stage {

// Which loops blend: the best this build has, or our own (a bench or a test comparing them).
enum class Loops { Best, Ours };

// This build blends with pixman.
bool haveSimdLibrary();

// Pixels the compositing draws onto: 32 bits, red first or last, alpha kept or not.
bool isFramePixels(const SDL_Surface& s);

// `n` premultiplied ARGB pixels of `src`, tinted, onto `n` pixels of `dst` (of the format of
// `frame`) with `sdlBlend`, by our own loops.
void blendRun(std::uint32_t* dst, const std::uint32_t* src, int n, Color tint, int sdlBlend, const SDL_Surface& frame);

// `from`'s pixels (premultiplied ARGB8888) from (fromX, fromY) on, tinted, over the rectangle
// `to` of `target`, with `sdlBlend` (an SDL_BlendMode). `to` and its place in `from` lie
// inside both surfaces. False when the surfaces are of other formats.
bool composite(SDL_Surface& target, const SDL_Rect& to, const SDL_Surface& from, int fromX, int fromY, Color tint,
               int sdlBlend, Loops loops = Loops::Best);

// Blends one colour over `rect` (inside `target`) as SDL's blended fill does, several times
// faster. False when the target is of another format.
bool blendFill(SDL_Surface& target, const SDL_Rect& rect, Color color, int sdlBlend, Loops loops = Loops::Best);

}  // namespace stage
