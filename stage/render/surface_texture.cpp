// Decoding pictures into RGBA surfaces.
#include "stage/render/surface_texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <atomic>
#include <fstream>

#include "stage/base/diagnostics.h"
#include "stage/resource/decode_pool.h"

namespace stage {

namespace {

std::uint64_t nextPictureId() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace

std::shared_ptr<SurfaceTexture> SurfaceTexture::fromFile(const std::string& path, int density) {
  if (path.empty()) return nullptr;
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

// A PNG's size from its IHDR chunk, the first after the signature; false for anything else.
bool pngSize(const std::string& path, int& w, int& h) {
  std::array<unsigned char, 24> head{};
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(std::begin(kSignature), std::end(kSignature), head.begin())) return false;
  if (!std::equal(head.begin() + 12, head.begin() + 16, "IHDR")) return false;
  auto big = [&](int at) {
    return static_cast<int>((static_cast<std::uint32_t>(head[at]) << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) |
                            head[at + 3]);
  };
  w = big(16);
  h = big(20);
  return w > 0 && h > 0;
}

}  // namespace

std::shared_ptr<SurfaceTexture> SurfaceTexture::fromSurface(SDL_Surface* surface, int density) {
  surface = asRgba(surface);
  if (!surface) return nullptr;
  return std::shared_ptr<SurfaceTexture>(new SurfaceTexture(surface, density));
}

std::shared_ptr<SurfaceTexture> SurfaceTexture::decodeLater(const std::string& path, int density, Turn turn) {
  int w = 0, h = 0;
  if (path.empty() || !pngSize(path, w, h)) return fromFile(path, density);
  auto pending = decodeInBackground(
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

const SDL_Surface* SurfaceTexture::premultiplied() const {
  if (premultiplied_) return premultiplied_;
  SDL_Surface* pixels = surface();
  if (!pixels) return nullptr;
  SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, pixels->w, pixels->h, 32, SDL_PIXELFORMAT_ARGB8888);
  // SDL premultiplies ARGB8888 only: converted first, then premultiplied in place.
  if (made && (SDL_ConvertPixels(pixels->w, pixels->h, pixels->format->format, pixels->pixels, pixels->pitch,
                                 SDL_PIXELFORMAT_ARGB8888, made->pixels, made->pitch) != 0 ||
               SDL_PremultiplyAlpha(made->w, made->h, SDL_PIXELFORMAT_ARGB8888, made->pixels, made->pitch,
                                    SDL_PIXELFORMAT_ARGB8888, made->pixels, made->pitch) != 0)) {
    SDL_FreeSurface(made);
    made = nullptr;
  }
  premultiplied_ = made;
  return premultiplied_;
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
