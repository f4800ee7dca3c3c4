// A decoded picture kept as an SDL surface (so sizes are known without a renderer), turned
// into an SDL texture for a renderer on first draw.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "stage/render/renderer.h"

struct SDL_Surface;
struct SDL_Texture;

namespace stage {

class SdlRenderer;

class SurfaceTexture : public Texture {
 public:
  // Null when the file is missing or not a picture.
  static std::shared_ptr<SurfaceTexture> fromFile(const std::string& path);
  // Takes ownership of the surface (converted to RGBA); null for a null surface.
  static std::shared_ptr<SurfaceTexture> fromSurface(SDL_Surface* surface);
  ~SurfaceTexture() override;
  SurfaceTexture(const SurfaceTexture&) = delete;
  SurfaceTexture& operator=(const SurfaceTexture&) = delete;

  int width() const override;
  int height() const override;
  SDL_Surface* surface() const { return surface_; }
  // Every pixel is fully opaque: drawn at full opacity, it needs no blending. Decided once,
  // when the picture is decoded.
  bool opaque() const { return opaque_; }

  // The video texture for this renderer, made on first use; set to `blend` (only touched
  // when it changes), or to no blending at all when `solid` (an opaque picture drawn at full
  // opacity). Null when the renderer cannot take the picture.
  SDL_Texture* textureFor(SdlRenderer& renderer, Blend blend, bool solid);

 private:
  explicit SurfaceTexture(SDL_Surface* surface);
  void releaseTexture();

  SDL_Surface* surface_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::uint64_t rendererSerial_ = 0;  // which renderer texture_ belongs to
  int blend_ = -1;                    // the SDL blend mode last set on texture_
  bool opaque_ = false;
};

}  // namespace stage
