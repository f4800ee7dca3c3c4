// Drawing straight through SDL_RenderGeometry.
#include "stage/render/gpu_renderer.h"

#include <SDL.h>

#include <cstddef>
#include <cstring>

#include "stage/render/blend_choice.h"
#include "stage/render/surface_texture.h"

namespace stage {

// Our vertex is laid out like SDL's, so a draw is one copy and one call.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

GpuRenderer::GpuRenderer(SDL_Renderer* renderer)
    : SdlRenderer(renderer, nullptr, TextureStore::Upload::PremultipliedLinear),
      over_(SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                       SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                       SDL_BLENDOPERATION_ADD)),
      // Light added, the alpha under it kept, as SDL's own additive mode does.
      add_(SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD)) {}

SDL_BlendMode GpuRenderer::pictureBlend(Blend blend, bool solid) const {
  if (blend == Blend::Additive) return add_;
  return solid ? SDL_BLENDMODE_NONE : over_;
}

GpuRenderer::~GpuRenderer() = default;

void GpuRenderer::beginFrame(Color clear) {
  placeFrame();
  clearFrame(clear);
}

void GpuRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount, Blend blend) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  const bool fullOpacity = atFullOpacity(vertices, vertexCount);
  // Grows to the largest batch once, then is reused: no allocation per draw.
  if (scratch_.size() < static_cast<std::size_t>(vertexCount)) scratch_.resize(vertexCount);
  std::memcpy(scratch_.data(), vertices, sizeof(Vertex) * static_cast<std::size_t>(vertexCount));
  SDL_Texture* sdlTexture = nullptr;
  if (texture) {
    const SurfaceTexture& picture = pictureOf(*texture);
    sdlTexture = textures_.find(picture);
    if (!sdlTexture) return;
    SDL_SetTextureBlendMode(sdlTexture, pictureBlend(blend, fullOpacity && picture.opaque()));
    // The tint and fade multiply premultiplied pixels: premultiplied themselves.
    if (!fullOpacity)
      for (int i = 0; i < vertexCount; ++i) {
        SDL_Color& c = scratch_[static_cast<std::size_t>(i)].color;
        auto times = [a = c.a](Uint8 v) { return static_cast<Uint8>((v * a + 127) / 255); };
        c.r = times(c.r), c.g = times(c.g), c.b = times(c.b);
      }
  } else {
    useDrawBlend(blendFor(blend, fullOpacity));
  }
  SDL_RenderGeometry(renderer_, sdlTexture, scratch_.data(), vertexCount, indices, indexCount);
}

// A video card draws every picture from its own texture, whatever size it is drawn at.
void GpuRenderer::warm(const Texture& texture, bool /*atOwnSize*/) { textures_.find(pictureOf(texture)); }

void GpuRenderer::endFrame() {
  textures_.endFrame();
  SDL_RenderPresent(renderer_);
}

}  // namespace stage
