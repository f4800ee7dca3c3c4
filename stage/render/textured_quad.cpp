// Four vertices on the stack and one draw call: the whole per-picture cost.
#include "stage/render/textured_quad.h"

namespace stage {

namespace {

// Maps a rectangle in node coordinates to four pixel-space vertices and passes them to the
// renderer as two triangles, to draw or only to prepare. Both entry points build their corners in
// quadOf, so equal arguments give equal positions and texture coordinates. These indices rely on
// its corner order: top left, top right, bottom right, bottom left.
constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};

void quadOf(const DrawContext& ctx, const Affine& toWorld, const Rect& local, const QuadSource& source, Color c,
            Vertex quad[4]) {
  const Affine m = ctx.designToPixels * toWorld;
  const Vec2 bl = m.apply(Vec2{local.minX(), local.minY()});
  const Vec2 br = m.apply(Vec2{local.maxX(), local.minY()});
  const Vec2 tr = m.apply(Vec2{local.maxX(), local.maxY()});
  const Vec2 tl = m.apply(Vec2{local.minX(), local.maxY()});
  quad[0] = {tl.x, tl.y, c, source.u0, source.v0};
  quad[1] = {tr.x, tr.y, c, source.u1, source.v0};
  quad[2] = {br.x, br.y, c, source.u1, source.v1};
  quad[3] = {bl.x, bl.y, c, source.u0, source.v1};
}

}  // namespace

void drawTexturedQuad(DrawContext& ctx, const Affine& toWorld, const Texture& texture, const Rect& local,
                      const QuadSource& source, Color tint, std::uint8_t opacity, Blend blend) {
  // Adding 127 rounds to nearest: alpha 200 at opacity 130 gives 26127 / 255 = 102, where plain
  // division would give 101.
  const Color c{tint.r, tint.g, tint.b,
                static_cast<std::uint8_t>((tint.a * static_cast<unsigned>(opacity) + 127) / 255)};
  Vertex quad[4];
  quadOf(ctx, toWorld, local, source, c, quad);
  ctx.renderer.drawTriangles(&texture, quad, 4, kIndices, 6, blend);
}

void prepareTexturedQuad(DrawContext& ctx, const Affine& toWorld, const Texture& texture, const Rect& local,
                         const QuadSource& source) {
  Vertex quad[4];
  quadOf(ctx, toWorld, local, source, Color::white(), quad);
  ctx.renderer.prepare(&texture, quad, 4, kIndices, 6);
}

}  // namespace stage
