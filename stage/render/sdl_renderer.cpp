// Making the renderer a window or a surface needs, placing the frame in its output, clearing.
#include "stage/render/sdl_renderer.h"

#include <SDL.h>

#include <cstddef>

#include "stage/render/gpu_renderer.h"
#include "stage/render/kept_frame_renderer.h"
#include "stage/render/surface_texture.h"

namespace stage {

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
  return std::make_unique<KeptFrameRenderer>(renderer, target);
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, WindowRenderer kind) {
  if (!window) return nullptr;
  const Uint32 flags = kind == WindowRenderer::Software ? SDL_RENDERER_SOFTWARE
                       : kind == WindowRenderer::Gpu    ? SDL_RENDERER_ACCELERATED
                                                        : 0;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, flags);
  if (!renderer) return nullptr;
  SDL_RendererInfo info{};
  // A window's software renderer draws into the window's own surface, which keeps its pixels
  // from one present to the next just as our surface does; a video card's back buffer does not.
  if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
    return std::make_unique<KeptFrameRenderer>(renderer, nullptr);
  return std::make_unique<GpuRenderer>(renderer);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target, TextureStore::Upload upload)
    : renderer_(renderer), target_(target), textures_(renderer, upload) {
  placeFrame();
}

SdlRenderer::~SdlRenderer() {
  textures_.clear();  // before the renderer, which frees every texture it made
  SDL_DestroyRenderer(renderer_);
  if (target_) SDL_FreeSurface(target_);
}

const SurfaceTexture& SdlRenderer::pictureOf(const Texture& texture) {
  return static_cast<const SurfaceTexture&>(texture);
}

bool SdlRenderer::holdsTextureOf(const Texture& picture) const { return textures_.holds(pictureOf(picture).id()); }

void SdlRenderer::keepAspect(int w, int h) {
  aspectW_ = w > 0 && h > 0 ? w : 0;
  aspectH_ = w > 0 && h > 0 ? h : 0;
  placeFrame();
}

void SdlRenderer::outputSize(int& w, int& h) const {
  w = h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 && target_) {
    w = target_->w;
    h = target_->h;
  }
}

SdlRenderer::FrameRect SdlRenderer::frameRect() const {
  int outW = 0, outH = 0;
  outputSize(outW, outH);
  FrameRect frame{0, 0, outW, outH};
  if (aspectW_ > 0 && outW > 0 && outH > 0) {
    // The largest frame of that shape that fits, in whole pixels.
    const long long wide = static_cast<long long>(outW) * aspectH_, tall = static_cast<long long>(outH) * aspectW_;
    if (wide > tall)
      frame.w = static_cast<int>(tall / aspectH_);
    else
      frame.h = static_cast<int>(wide / aspectW_);
    frame.x = (outW - frame.w) / 2;
    frame.y = (outH - frame.h) / 2;
  }
  return frame;
}

void SdlRenderer::useDrawBlend(int sdlBlend) {
  if (sdlBlend == drawBlend_) return;
  SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(sdlBlend));
  drawBlend_ = sdlBlend;
}

void SdlRenderer::clearFrame(Color clear) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (aspectW_ > 0) {
    // The bars are black; the frame is cleared in the game's colour and drawn into.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect viewport{drawn_.x, drawn_.y, drawn_.w, drawn_.h};
    SDL_RenderSetViewport(renderer_, &viewport);
    // Black is already there (and a fill's first use costs a video card's driver a shader).
    if (clear == Color{0, 0, 0, 255}) return;
    useDrawBlend(SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    // An explicit rectangle: given none, some SDL renderers fill the whole target.
    const SDL_Rect inside{0, 0, drawn_.w, drawn_.h};
    SDL_RenderFillRect(renderer_, &inside);
    return;
  }
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
}

bool SdlRenderer::readPixels(Image& out) {
  out.width = drawn_.w;
  out.height = drawn_.h;
  out.rgba.resize(static_cast<std::size_t>(drawn_.w) * drawn_.h * 4);
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), drawn_.w * 4) == 0;
}

}  // namespace stage
