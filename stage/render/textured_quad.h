// The one quad every picture node draws: a rectangle of a texture over a rectangle of the
// node, through the node's transform, coloured and faded by its vertex colours.
#pragma once

#include <cstdint>

#include "stage/base/color.h"
#include "stage/base/geometry.h"
#include "stage/render/renderer.h"

namespace stage {

struct QuadSource {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 is the picture's top edge
};

// `local` is in node coordinates (y up); the quad's top edge shows v0.
void drawTexturedQuad(DrawContext& ctx, const Affine& toWorld, const Texture& texture, const Rect& local,
                      const QuadSource& source, Color tint, std::uint8_t opacity, Blend blend);
// Readies the same quad without drawing it (Renderer::prepare): a picture about to replace
// the one shown, so the swap costs no more than any frame.
void prepareTexturedQuad(DrawContext& ctx, const Affine& toWorld, const Texture& texture, const Rect& local,
                         const QuadSource& source);

}  // namespace stage
