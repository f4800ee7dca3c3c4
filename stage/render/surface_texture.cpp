// Decoding pictures into RGBA surfaces.
#include "stage/render/surface_texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "stage/base/diagnostics.h"
#include "stage/render/ink_rows.h"
#include "stage/render/pixel_loops.h"
#include "stage/render/pixel_row.h"
#include "stage/resource/decode_pool.h"
#include "stage/resource/picture_header.h"

namespace stage {

namespace {

// The one counter that is the process's, not an engine's: a renderer can outlive an engine
// (the headless run draws every relaunch of the game into one), and its textures, scaled
// copies and kept frame know pictures by id, so an id never names two pictures in a process.
// It keeps nothing else.
constinit std::atomic<std::uint64_t> lastPictureId{0};

std::uint64_t nextPictureId() { return ++lastPictureId; }

}  // namespace

std::shared_ptr<SurfaceTexture> SurfaceTexture::fromFile(const std::string& path, int density) {
  if (path.empty() || !readPictureHeader(path).accepted()) return nullptr;
  return fromSurface(IMG_Load(path.c_str()), density);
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

// One pixel layout everywhere, so drawing and reading back never guess.
SDL_Surface* asRgba(SDL_Surface* surface) {
  if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  return converted;
}

}  // namespace

std::shared_ptr<SurfaceTexture> SurfaceTexture::fromSurface(SDL_Surface* surface, int density) {
  surface = asRgba(surface);
  if (!surface) return nullptr;
  return std::shared_ptr<SurfaceTexture>(new SurfaceTexture(surface, density));
}

std::shared_ptr<SurfaceTexture> SurfaceTexture::decodeLater(const std::string& path, int density, Turn turn) {
  if (path.empty()) return nullptr;
  const PictureHeader header = readPictureHeader(path);
  if (!header.accepted()) return nullptr;
  const int w = header.width, h = header.height;
  auto pending = decodeFileInBackground(
      path, w, h,
      [path, w, h] {
        SDL_Surface* s = asRgba(IMG_Load(path.c_str()));
        // The header promised a size; pixels of another size would be drawn wrongly scaled.
        if (s && (s->w != w || s->h != h)) {
          SDL_FreeSurface(s);
          s = nullptr;
        }
        return DecodedPicture{s, s && allOpaque(s)};
      },
      turn);
  return std::shared_ptr<SurfaceTexture>(new SurfaceTexture(w, h, std::move(pending), density, path));
}

SurfaceTexture::SurfaceTexture(SDL_Surface* surface, int density)
    : surface_(surface),
      pixelWidth_(surface->w),
      pixelHeight_(surface->h),
      opaque_(allOpaque(surface)),
      density_(density > 1 ? density : 1),
      id_(nextPictureId()) {}

SurfaceTexture::SurfaceTexture(int width, int height, std::shared_future<DecodedPicture> pending, int density,
                               std::string path)
    : pending_(std::move(pending)),
      pixelWidth_(width),
      pixelHeight_(height),
      pendingPath_(std::move(path)),
      density_(density > 1 ? density : 1),
      id_(nextPictureId()) {}

// May run on a worker (a scaled copy's job holding the last reference): it touches surfaces
// only, never a renderer, and reports nothing.
SurfaceTexture::~SurfaceTexture() {
  SDL_FreeSurface(premultiplied_);
  // A decode still running is waited for, so it leaks nothing.
  SDL_FreeSurface(pending_.valid() ? pending_.get().surface : surface_);
}

SDL_Surface* premultipliedCopyOf(const SDL_Surface& pixels) {
  SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, pixels.w, pixels.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!made) return nullptr;
  // Decoded pictures (bytes R, G, B, A) in one pass of our own loops: a scene's pictures are
  // made ready in the frames of its fade, and SDL's two passes cost three times as much.
  if (pixels.format->format == SDL_PIXELFORMAT_RGBA32 && SDL_BYTEORDER == SDL_LIL_ENDIAN && !SDL_MUSTLOCK(&pixels) &&
      pixels.pitch % 4 == 0) {
    for (int y = 0; y < pixels.h; ++y)
      loops::premultiplyRgba(pixelRow(*made, 0, y), pixelRow<const std::uint32_t>(pixels, 0, y), pixels.w);
    return made;
  }
  // SDL premultiplies ARGB8888 only: converted first, then premultiplied in place.
  if (SDL_ConvertPixels(pixels.w, pixels.h, pixels.format->format, pixels.pixels, pixels.pitch,
                        SDL_PIXELFORMAT_ARGB8888, made->pixels, made->pitch) != 0 ||
      SDL_PremultiplyAlpha(made->w, made->h, SDL_PIXELFORMAT_ARGB8888, made->pixels, made->pitch,
                           SDL_PIXELFORMAT_ARGB8888, made->pixels, made->pitch) != 0) {
    SDL_FreeSurface(made);
    made = nullptr;
  }
  return made;
}

const SDL_Surface* SurfaceTexture::premultiplied() const {
  if (!premultiplied_ && surface()) premultiplied_ = premultipliedCopyOf(*surface());
  return premultiplied_;
}

const InkRows* SurfaceTexture::ink() const {
  if (!ink_ && premultiplied()) ink_ = std::make_unique<InkRows>(*premultiplied_);
  return ink_.get();
}

SDL_Surface* SurfaceTexture::surface() const {
  if (pending_.valid()) {
    const DecodedPicture decoded = pending_.get();
    pending_ = {};
    surface_ = decoded.surface;
    opaque_ = decoded.opaque;
    if (!surface_) reportError("picture: " + pendingPath_ + ": not readable");
  }
  return surface_;
}

bool SurfaceTexture::isDecoded() const {
  return !pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Rounded: a 2x bake of an odd-sized picture may be a pixel off twice its 1x size.
int SurfaceTexture::width() const { return (pixelWidth_ + density_ / 2) / density_; }
int SurfaceTexture::height() const { return (pixelHeight_ + density_ / 2) / density_; }

}  // namespace stage
