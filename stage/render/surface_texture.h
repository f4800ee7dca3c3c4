// A decoded picture kept as an SDL surface (so sizes are known without a renderer). Each
// renderer makes its own texture of it (see TextureStore): the picture holds none, so it may
// be let go on any thread.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "stage/render/renderer.h"
#include "stage/resource/decode_pool.h"

struct SDL_Surface;

namespace stage {

class InkRows;

class SurfaceTexture : public Texture, public std::enable_shared_from_this<SurfaceTexture> {
 public:
  // Null when the file is missing, not a PNG or larger than a picture may be (its header
  // says so before anything is decoded). A picture of `density` pixels a point (a "2x/"
  // bake) reports its size in points, so it lays out like its 1x twin.
  static std::shared_ptr<SurfaceTexture> fromFile(const std::string& path, int density = 1);
  // The same, but only the header is read at once (so the size is known) and the pixels are
  // decoded on a worker: the scene is built meanwhile, and the first use of them waits.
  static std::shared_ptr<SurfaceTexture> decodeLater(const std::string& path, int density = 1,
                                                     Turn turn = Turn::InOrder);
  // Takes ownership of the surface (converted to RGBA); null for a null surface.
  static std::shared_ptr<SurfaceTexture> fromSurface(SDL_Surface* surface, int density = 1);
  ~SurfaceTexture() override;
  SurfaceTexture(const SurfaceTexture&) = delete;
  SurfaceTexture& operator=(const SurfaceTexture&) = delete;

  // In points: the surface's pixels over the density.
  int width() const override;
  int height() const override;
  int density() const { return density_; }
  // The decoded pixels (waits for a background decode); null when that decode failed.
  SDL_Surface* surface() const;
  // The pixels are here: using them does not wait.
  bool isDecoded() const;
  // Every pixel is fully opaque: drawn at full opacity, it needs no blending. Decided once,
  // when the picture is decoded.
  bool opaque() const {
    surface();
    return opaque_;
  }

  // The pixels as ARGB8888 with the colour premultiplied by alpha, made on first use: what
  // the software renderer's own rasteriser samples. Null when they cannot be made.
  const SDL_Surface* premultiplied() const;
  // Where those pixels have ink, row by row, found on first use; null when they cannot be made.
  const InkRows* ink() const;

  // Tells this picture apart from every other, also from one later made at the same address.
  std::uint64_t id() const { return id_; }

 private:
  SurfaceTexture(SDL_Surface* surface, int density);
  SurfaceTexture(int width, int height, std::shared_future<DecodedPicture> pending, int density, std::string path);

  mutable SDL_Surface* surface_ = nullptr;
  mutable SDL_Surface* premultiplied_ = nullptr;
  mutable std::unique_ptr<InkRows> ink_;
  mutable std::shared_future<DecodedPicture> pending_;  // valid while the decode is not taken
  int pixelWidth_ = 0, pixelHeight_ = 0;
  std::string pendingPath_;  // named in the error line when the background decode fails
  mutable bool opaque_ = false;
  int density_ = 1;
  std::uint64_t id_;
};

// A copy of `pixels` as ARGB8888 with the colour premultiplied by alpha (what filtering and
// our own blending take); null when it cannot be made.
SDL_Surface* premultipliedCopyOf(const SDL_Surface& pixels);

}  // namespace stage
