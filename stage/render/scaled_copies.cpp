// Making the scaled copies: premultiplied, filtered by SDL, straight alpha again, flipped.
#include "stage/render/scaled_copies.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <future>
#include <utility>

#include "stage/render/surface_texture.h"
#include "stage/resource/decode_pool.h"

namespace stage {

namespace {

// Frames a copy stays without being drawn (a picture hidden for a moment keeps its copy).
constexpr long long kKeepFrames = 90;
// Copies made on the workers are taken in at the end of a frame, up to about a full-HD
// frame's pixels each time, so a scene's first frame finds them ready without a pause.
constexpr long long kTakenBytesPerFrame = 8 << 20;

bool isReady(const std::shared_future<DecodedPicture>& pending) {
  return pending.valid() && pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// 255 / alpha in 16.16 fixed point, for every alpha: the same for every engine, worked out by
// the compiler, so the workers that read it share nothing that changes.
constexpr std::array<std::uint32_t, 256> kInverse = [] {
  std::array<std::uint32_t, 256> inv{};
  for (std::uint32_t a = 1; a < 256; ++a) inv[a] = (255u * 65536u + a / 2) / a;
  return inv;
}();

// Filtering straight alpha would darken the edges with the colour of transparent pixels.
void unpremultiply(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const std::uint32_t p = row[x], a = p >> 24;
      if (a == 255 || a == 0) continue;
      auto channel = [&](int shift) {
        return std::min<std::uint32_t>(255, (((p >> shift) & 255) * kInverse[a]) >> 16);
      };
      row[x] = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
  }
}

void flip(SDL_Surface* s, bool flipX, bool flipY) {
  for (int y = 0; flipX && y < s->h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * s->pitch);
    std::reverse(row, row + s->w);
  }
  for (int y = 0; flipY && y < s->h / 2; ++y) {
    auto* top = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    auto* bottom = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(s->h - 1 - y) * s->pitch;
    std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(s->w) * 4, bottom);
  }
}

// The scaled pixels, on any thread: SDL's surface calls touch no renderer.
SDL_Surface* scaledPixels(const SDL_Surface* pixels, bool opaque, const PixelRect& source, ScaledCopies::Size size) {
  if (!pixels || source.empty() || source.x0 < 0 || source.y0 < 0 || source.x1 > pixels->w || source.y1 > pixels->h)
    return nullptr;
  const int sw = source.x1 - source.x0, sh = source.y1 - source.y0;
  SDL_Surface* premultiplied = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_ARGB8888);
  const auto* from = static_cast<const std::uint8_t*>(pixels->pixels) +
                     static_cast<std::ptrdiff_t>(source.y0) * pixels->pitch +
                     static_cast<std::ptrdiff_t>(source.x0) * 4;
  const bool made = premultiplied && scaled &&
                    SDL_ConvertPixels(sw, sh, pixels->format->format, from, pixels->pitch, SDL_PIXELFORMAT_ARGB8888,
                                      premultiplied->pixels, premultiplied->pitch) == 0 &&
                    // SDL premultiplies ARGB only, and does so in place.
                    SDL_PremultiplyAlpha(sw, sh, SDL_PIXELFORMAT_ARGB8888, premultiplied->pixels, premultiplied->pitch,
                                         SDL_PIXELFORMAT_ARGB8888, premultiplied->pixels, premultiplied->pitch) == 0 &&
                    SDL_SoftStretchLinear(premultiplied, nullptr, scaled, nullptr) == 0;
  SDL_FreeSurface(premultiplied);
  if (!made) {
    SDL_FreeSurface(scaled);
    return nullptr;
  }
  if (!opaque) unpremultiply(scaled);
  flip(scaled, size.flipX, size.flipY);
  return scaled;
}

SDL_Texture* toTexture(SDL_Renderer* renderer, SDL_Surface* scaled) {
  SDL_Texture* texture = scaled ? SDL_CreateTextureFromSurface(renderer, scaled) : nullptr;
  SDL_FreeSurface(scaled);
  return texture;
}

}  // namespace

ScaledCopies::~ScaledCopies() { clear(); }

std::uint64_t ScaledCopies::variantOf(Size size) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(size.w)) << 32) |
         (static_cast<std::uint64_t>(static_cast<std::uint32_t>(size.h) & 0x3fffffffu) << 2) | (size.flipX ? 2u : 0u) |
         (size.flipY ? 1u : 0u) | (1ull << 63);
}

void ScaledCopies::settle(SDL_Renderer* renderer, Entry& e) {
  if (!e.pending.valid()) return;
  SDL_Surface* scaled = e.pending.get().surface;
  e.pending = {};
  e.making.reset();
  e.texture = renderer ? toTexture(renderer, scaled) : (SDL_FreeSurface(scaled), nullptr);
  e.failed = !e.texture;
}

SDL_Texture* ScaledCopies::find(SDL_Renderer* renderer, const SurfaceTexture& picture, std::uint64_t pictureId,
                                const PixelRect& source, Size size) {
  if (size.w <= 0 || size.h <= 0) return nullptr;
  Entry& e = entries_[Key{pictureId, source.x0, source.y0, source.x1, source.y1, variantOf(size)}];
  if (e.lastAsked != frame_) ++e.framesAsked;
  e.lastAsked = frame_;
  settle(renderer, e);  // a copy still being made on a worker is waited for
  if (!e.texture && !e.failed && e.framesAsked >= 2) start(picture, e, source, size);
  return e.texture;
}

void ScaledCopies::prepare(const SurfaceTexture& picture, std::uint64_t pictureId, const PixelRect& source, Size size) {
  // A picture still decoding is left for a later frame: a worker waiting on another worker's
  // decode could wait for ever.
  if (size.w <= 0 || size.h <= 0 || !picture.isDecoded()) return;
  Entry& e = entries_[Key{pictureId, source.x0, source.y0, source.x1, source.y1, variantOf(size)}];
  e.lastAsked = frame_;
  e.framesAsked = 2;  // for the scene that is coming, not a zoom passing through
  start(picture, e, source, size);
}

void ScaledCopies::start(const SurfaceTexture& picture, Entry& e, const PixelRect& source, Size size) {
  if (e.texture || e.failed || e.pending.valid() || !picture.isDecoded()) return;
  std::shared_ptr<const SurfaceTexture> keep = picture.weak_from_this().lock();
  const SDL_Surface* pixels = picture.surface();
  if (!keep || !pixels) return;
  const bool opaque = picture.opaque();
  e.making = std::move(keep);  // the pixels stay until the copy is taken
  e.pending = decodeInBackground(
      [pixels, opaque, source, size] {
        return DecodedPicture{scaledPixels(pixels, opaque, source, size), opaque};
      },
      Turn::Next);  // for a picture drawn now or in a moment
}

void ScaledCopies::endFrame(SDL_Renderer* renderer) {
  ++frame_;
  long long taken = 0;
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = it->second;
    // A size asked for in one frame only is a zoom passing through: not worth keeping.
    if (e.lastAsked < frame_ - kKeepFrames || (e.lastAsked < frame_ - 1 && e.framesAsked < 2)) {
      settle(nullptr, e);
      if (e.texture) SDL_DestroyTexture(e.texture);
      it = entries_.erase(it);
      continue;
    }
    if (taken < kTakenBytesPerFrame && isReady(e.pending)) {
      if (const SDL_Surface* made = e.pending.get().surface) taken += static_cast<long long>(made->pitch) * made->h;
      settle(renderer, e);
    }
    ++it;
  }
}

void ScaledCopies::clear() {
  for (auto& [key, e] : entries_) {
    settle(nullptr, e);
    if (e.texture) SDL_DestroyTexture(e.texture);
  }
  entries_.clear();
}

}  // namespace stage
