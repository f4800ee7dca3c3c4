// Making the renderer a window or a surface needs, placing the frame in its output, clearing.
#include "stage/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstddef>
#include <string_view>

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

namespace {

// The OpenGL an SDL renderer draws with, by its driver's name (its context is the current
// one just after it is made); empty for a renderer on another interface.
std::string openGlName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name).rfind("opengl", 0) != 0)
    return "";
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

std::string rendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "?";
}

// SDL's software renderer on the window's own surface, which goes to the screen as it is
// (X's shared memory) rather than through a texture of an OpenGL that may be drawn in
// software itself. We keep our own pace: no vsync, which SDL would otherwise imitate by
// sleeping in every present.
SDL_Renderer* softwareRenderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, WindowRenderer kind,
                                                          std::string* choice) {
  if (!window) return nullptr;
  std::string why;
  SDL_Renderer* renderer = nullptr;
  if (kind == WindowRenderer::Software) {
    why = "asked for";
  } else if (kind == WindowRenderer::Auto && !machineShowsVideoCard()) {
    // Starting an OpenGL only to find it drawn by the processor costs tens of megabytes.
    why = "no video card on this machine";
  } else {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    const std::string gl = renderer ? openGlName(renderer) : "";
    if (!renderer) {
      why = std::string("no video card's renderer: ") + SDL_GetError();
    } else if (kind == WindowRenderer::Auto && isSoftwareOpenGl(gl)) {
      why = "OpenGL here is drawn by the processor: " + gl;
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
    } else {
      why =
          rendererName(renderer) + (gl.empty() ? "" : " on " + gl) + (kind == WindowRenderer::Gpu ? ", asked for" : "");
    }
  }
  if (!renderer) renderer = softwareRenderer(window);
  if (!renderer) return nullptr;
  SDL_RendererInfo info{};
  // A window's software renderer draws into the window's own surface, which keeps its pixels
  // from one present to the next just as our surface does; a video card's back buffer does not.
  const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  if (choice) *choice = std::string(software ? "software" : "gpu") + " (" + why + ")";
  if (software) return std::make_unique<KeptFrameRenderer>(renderer, nullptr);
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
