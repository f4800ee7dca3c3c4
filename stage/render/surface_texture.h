// A decoded picture kept as an SDL surface (so sizes are known without a renderer), turned
// into an SDL texture for a renderer on first draw.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "stage/render/renderer.h"
#include "stage/render/sdl_renderer.h"

struct SDL_Surface;
struct SDL_Texture;

namespace stage {

class SdlRenderer;

class SurfaceTexture : public Texture {
 public:
  // Null when the file is missing or not a picture. A picture of `density` pixels a point
  // (a "2x/" bake) reports its size in points, so it lays out like its 1x twin.
  static std::shared_ptr<SurfaceTexture> fromFile(const std::string& path, int density = 1);
  // Takes ownership of the surface (converted to RGBA); null for a null surface.
  static std::shared_ptr<SurfaceTexture> fromSurface(SDL_Surface* surface, int density = 1);
  ~SurfaceTexture() override;
  SurfaceTexture(const SurfaceTexture&) = delete;
  SurfaceTexture& operator=(const SurfaceTexture&) = delete;

  // In points: the surface's pixels over the density.
  int width() const override;
  int height() const override;
  int density() const { return density_; }
  SDL_Surface* surface() const { return surface_; }
  // Every pixel is fully opaque: drawn at full opacity, it needs no blending. Decided once,
  // when the picture is decoded.
  bool opaque() const { return opaque_; }

  // The video texture for this renderer, made on first use; set to `blend` (only touched
  // when it changes), or to no blending at all when `solid` (an opaque picture drawn at full
  // opacity). Null when the renderer cannot take the picture.
  SDL_Texture* textureFor(SdlRenderer& renderer, Blend blend, bool solid);
  // Already in that renderer's memory: its next draw uploads nothing.
  bool isUploadedTo(const SdlRenderer& renderer) const {
    return texture_ && rendererSerial_ == renderer.serial();
  }

 private:
  SurfaceTexture(SDL_Surface* surface, int density);
  void releaseTexture();

  SDL_Surface* surface_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::uint64_t rendererSerial_ = 0;  // which renderer texture_ belongs to
  int blend_ = -1;                    // the SDL blend mode last set on texture_
  bool opaque_ = false;
  int density_ = 1;
};

}  // namespace stage
