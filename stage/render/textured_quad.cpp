// Four vertices on the stack and one draw call: the whole per-picture cost.
#include "stage/render/textured_quad.h"

namespace stage {

void drawTexturedQuad(DrawContext& ctx, const Affine& toWorld, const Texture& texture, const Rect& local,
                      const QuadSource& source, Color tint, std::uint8_t opacity, Blend blend) {
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  const Affine m = ctx.designToPixels * toWorld;
  const Color c{tint.r, tint.g, tint.b,
                static_cast<std::uint8_t>((tint.a * static_cast<unsigned>(opacity) + 127) / 255)};
  const Vec2 bl = m.apply(Vec2{local.minX(), local.minY()});
  const Vec2 br = m.apply(Vec2{local.maxX(), local.minY()});
  const Vec2 tr = m.apply(Vec2{local.maxX(), local.maxY()});
  const Vec2 tl = m.apply(Vec2{local.minX(), local.maxY()});
  const Vertex quad[4] = {{tl.x, tl.y, c, source.u0, source.v0},
                          {tr.x, tr.y, c, source.u1, source.v0},
                          {br.x, br.y, c, source.u1, source.v1},
                          {bl.x, bl.y, c, source.u0, source.v1}};
  ctx.renderer.drawTriangles(&texture, quad, 4, kIndices, 6, blend);
}

}  // namespace stage
