// SDL_RenderGeometry drawing on a window or a software surface, and reading frames back.
#include "stage/render/sdl_renderer.h"

#include <SDL.h>

#include <cstddef>
#include <cstring>
#include <unordered_set>

#include "stage/render/surface_texture.h"

namespace stage {

// Our vertex is laid out like SDL's, so a draw is one copy and one call.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

std::unordered_set<std::uint64_t>& liveRenderers() {
  static std::unordered_set<std::uint64_t> serials;
  return serials;
}

std::uint64_t nextSerial() {
  static std::uint64_t serial = 0;
  return ++serial;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createSoftware(int w, int h) {
  if (w <= 0 || h <= 0) return nullptr;
  // SDL's fast blitters write ARGB8888; reading back converts to RGBA anyway.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!target) return nullptr;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  if (!renderer) {
    SDL_FreeSurface(target);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, target));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
  if (!window) return nullptr;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) return nullptr;
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target)
    : renderer_(renderer), target_(target), serial_(nextSerial()) {
  liveRenderers().insert(serial_);
  updateSize();
}

SdlRenderer::~SdlRenderer() {
  liveRenderers().erase(serial_);
  SDL_DestroyRenderer(renderer_);
  if (target_) SDL_FreeSurface(target_);
}

bool SdlRenderer::isAlive(std::uint64_t serial) { return liveRenderers().count(serial) != 0; }

int SdlRenderer::pixelWidth() const {
  updateSize();
  return width_;
}

int SdlRenderer::pixelHeight() const {
  updateSize();
  return height_;
}

void SdlRenderer::keepAspect(int w, int h) {
  aspectW_ = w > 0 && h > 0 ? w : 0;
  aspectH_ = w > 0 && h > 0 ? h : 0;
  updateSize();
}

SdlRenderer::FrameRect SdlRenderer::frameRect() const {
  updateSize();
  return frame_;
}

void SdlRenderer::updateSize() const {
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 && target_) {
    outW = target_->w;
    outH = target_->h;
  }
  frame_ = {0, 0, outW, outH};
  if (aspectW_ > 0 && outW > 0 && outH > 0) {
    // The largest frame of that shape that fits, in whole pixels.
    const long long wide = static_cast<long long>(outW) * aspectH_, tall = static_cast<long long>(outH) * aspectW_;
    if (wide > tall)
      frame_.w = static_cast<int>(tall / aspectH_);
    else
      frame_.h = static_cast<int>(wide / aspectW_);
    frame_.x = (outW - frame_.w) / 2;
    frame_.y = (outH - frame_.h) / 2;
  }
  width_ = frame_.w;
  height_ = frame_.h;
}

void SdlRenderer::beginFrame(Color clear) {
  updateSize();
  if (aspectW_ > 0) {
    // The bars are black; the frame is cleared in the game's colour and drawn into.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect viewport{frame_.x, frame_.y, frame_.w, frame_.h};
    SDL_RenderSetViewport(renderer_, &viewport);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    // An explicit rectangle: given none, some SDL renderers fill the whole target.
    const SDL_Rect inside{0, 0, frame_.w, frame_.h};
    SDL_RenderFillRect(renderer_, &inside);
    return;
  }
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount, Blend blend) {
  if (vertexCount <= 0) return;
  // Drawn at full opacity (every corner's alpha 255), an opaque picture or fill covers what
  // is under it: copying is the same picture as blending, at a fraction of the cost.
  bool fullOpacity = true;
  for (int i = 0; i < vertexCount && fullOpacity; ++i) fullOpacity = vertices[i].color.a == 255;
  SDL_Texture* sdlTexture = nullptr;
  if (texture) {
    // Every picture in the engine is a SurfaceTexture; the cast is checked once per draw.
    auto* surface = dynamic_cast<SurfaceTexture*>(const_cast<Texture*>(texture));
    if (!surface) return;
    sdlTexture = surface->textureFor(*this, blend, fullOpacity);
    if (!sdlTexture) return;
  } else {
    const int mode = blend == Blend::Additive ? SDL_BLENDMODE_ADD
                     : fullOpacity            ? SDL_BLENDMODE_NONE
                                              : SDL_BLENDMODE_BLEND;
    if (mode != drawBlend_) {
      SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(mode));
      drawBlend_ = mode;
    }
  }
  // Grows to the largest batch once, then is reused: no allocation per draw.
  if (scratch_.size() < static_cast<std::size_t>(vertexCount)) scratch_.resize(vertexCount);
  std::memcpy(scratch_.data(), vertices, sizeof(Vertex) * static_cast<std::size_t>(vertexCount));
  SDL_RenderGeometry(renderer_, sdlTexture, scratch_.data(), vertexCount, indices, indexCount);
}

void SdlRenderer::warm(const Texture& texture) {
  if (auto* surface = dynamic_cast<SurfaceTexture*>(const_cast<Texture*>(&texture)))
    surface->textureFor(*this, Blend::Alpha, false);
}

bool SdlRenderer::readPixels(Image& out) {
  out.width = width_;
  out.height = height_;
  out.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), width_ * 4) == 0;
}

void SdlRenderer::endFrame() { SDL_RenderPresent(renderer_); }

}  // namespace stage
