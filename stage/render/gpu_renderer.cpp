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

GpuRenderer::GpuRenderer(SDL_Renderer* renderer) : SdlRenderer(renderer, nullptr) {}

GpuRenderer::~GpuRenderer() = default;

void GpuRenderer::beginFrame(Color clear) {
  placeFrame();
  clearFrame(clear);
}

void GpuRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount, Blend blend) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  const bool fullOpacity = atFullOpacity(vertices, vertexCount);
  SDL_Texture* sdlTexture = nullptr;
  if (texture) {
    const SurfaceTexture& picture = pictureOf(*texture);
    sdlTexture = textures_.find(picture);
    if (!sdlTexture) return;
    SDL_SetTextureBlendMode(sdlTexture, static_cast<SDL_BlendMode>(blendFor(blend, fullOpacity && picture.opaque())));
  } else {
    useDrawBlend(blendFor(blend, fullOpacity));
  }
  // Grows to the largest batch once, then is reused: no allocation per draw.
  if (scratch_.size() < static_cast<std::size_t>(vertexCount)) scratch_.resize(vertexCount);
  std::memcpy(scratch_.data(), vertices, sizeof(Vertex) * static_cast<std::size_t>(vertexCount));
  SDL_RenderGeometry(renderer_, sdlTexture, scratch_.data(), vertexCount, indices, indexCount);
}

// A video card draws every picture from its own texture, whatever size it is drawn at.
void GpuRenderer::warm(const Texture& texture, bool /*atOwnSize*/) { textures_.find(pictureOf(texture)); }

void GpuRenderer::endFrame() {
  textures_.endFrame();
  SDL_RenderPresent(renderer_);
}

}  // namespace stage
