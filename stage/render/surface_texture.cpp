// Decoding pictures into RGBA surfaces and uploading them to a renderer on first draw.
#include "stage/render/surface_texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "stage/render/sdl_renderer.h"

namespace stage {

namespace {

SDL_BlendMode sdlBlend(Blend blend) {
  return blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

std::shared_ptr<SurfaceTexture> SurfaceTexture::fromFile(const std::string& path, int density) {
  if (path.empty()) return nullptr;
  return fromSurface(IMG_Load(path.c_str()), density);
}

std::shared_ptr<SurfaceTexture> SurfaceTexture::fromSurface(SDL_Surface* surface, int density) {
  if (!surface) return nullptr;
  // One pixel layout everywhere, so drawing and reading back never guess.
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted) return nullptr;
    surface = converted;
  }
  return std::shared_ptr<SurfaceTexture>(new SurfaceTexture(surface, density));
}

namespace {

bool allOpaque(const SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x)
      if (row[x * 4 + 3] != 255) return false;
  }
  return true;
}

}  // namespace

SurfaceTexture::SurfaceTexture(SDL_Surface* surface, int density)
    : surface_(surface), opaque_(allOpaque(surface)), density_(density > 1 ? density : 1) {}

SurfaceTexture::~SurfaceTexture() {
  releaseTexture();
  SDL_FreeSurface(surface_);
}

// Rounded: a 2x bake of an odd-sized picture may be a pixel off twice its 1x size.
int SurfaceTexture::width() const { return (surface_->w + density_ / 2) / density_; }
int SurfaceTexture::height() const { return (surface_->h + density_ / 2) / density_; }

void SurfaceTexture::releaseTexture() {
  // A renderer that is gone took its textures with it.
  if (texture_ && SdlRenderer::isAlive(rendererSerial_)) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  rendererSerial_ = 0;
  blend_ = -1;
}

SDL_Texture* SurfaceTexture::textureFor(SdlRenderer& renderer, Blend blend, bool solid) {
  if (rendererSerial_ != renderer.serial()) {
    releaseTexture();
    texture_ = SDL_CreateTextureFromSurface(renderer.sdl(), surface_);
    if (!texture_) return nullptr;
    rendererSerial_ = renderer.serial();
  }
  const int mode = solid && opaque_ && blend == Blend::Alpha ? SDL_BLENDMODE_NONE : sdlBlend(blend);
  if (mode != blend_) {
    SDL_SetTextureBlendMode(texture_, static_cast<SDL_BlendMode>(mode));
    blend_ = mode;
  }
  return texture_;
}

}  // namespace stage
