// How a draw blends, decided the same way by both renderers.
#pragma once

#include <SDL.h>

#include "stage/render/renderer.h"

namespace stage {

// Drawn at full opacity (every corner's alpha 255), an opaque picture or fill covers what
// is under it: copying is the same picture as blending, at a fraction of the cost.
inline bool atFullOpacity(const Vertex* vertices, int count) {
  for (int i = 0; i < count; ++i)
    if (vertices[i].color.a != 255) return false;
  return true;
}

// The SDL blend mode for a draw; `solid`: it covers what is under it.
inline int blendFor(Blend blend, bool solid) {
  return blend == Blend::Additive ? SDL_BLENDMODE_ADD : solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

}  // namespace stage
