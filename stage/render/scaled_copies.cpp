// Making the scaled copies: premultiplied, filtered by SDL, flipped.
#include "stage/render/scaled_copies.h"

#include <SDL.h>

#include <algorithm>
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

bool isReady(const std::shared_future<DecodedPicture>& pending) {
  return pending.valid() && pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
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
SDL_Surface* scaledPixels(const SDL_Surface* pixels, const PixelRect& source, ScaledCopies::Size size) {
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
  flip(scaled, size.flipX, size.flipY);
  return scaled;
}

}  // namespace

ScaledCopies::~ScaledCopies() { clear(); }

std::uint64_t ScaledCopies::variantOf(Size size) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(size.w)) << 32) |
         (static_cast<std::uint64_t>(static_cast<std::uint32_t>(size.h) & 0x3fffffffu) << 2) | (size.flipX ? 2u : 0u) |
         (size.flipY ? 1u : 0u) | (1ull << 63);
}

void ScaledCopies::settle(Entry& e) {
  if (!e.pending.valid()) return;
  e.pixels = e.pending.get().surface;
  e.pending = {};
  e.making.reset();
  e.failed = !e.pixels;
}

void ScaledCopies::release(Entry& e) {
  settle(e);
  SDL_FreeSurface(e.pixels);
  e.pixels = nullptr;
}

const SDL_Surface* ScaledCopies::find(const SurfaceTexture& picture, std::uint64_t pictureId, const PixelRect& source,
                                      Size size) {
  if (size.w <= 0 || size.h <= 0) return nullptr;
  Entry& e = entries_[Key{pictureId, source.x0, source.y0, source.x1, source.y1, variantOf(size)}];
  if (e.lastAsked != frame_) ++e.framesAsked;
  e.lastAsked = frame_;
  settle(e);  // a copy still being made on a worker is waited for
  if (!e.pixels && !e.failed && e.framesAsked >= 2) start(picture, e, source, size);
  return e.pixels;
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
  if (e.pixels || e.failed || e.pending.valid() || !picture.isDecoded()) return;
  std::shared_ptr<const SurfaceTexture> keep = picture.weak_from_this().lock();
  const SDL_Surface* pixels = picture.surface();
  if (!keep || !pixels) return;
  const bool opaque = picture.opaque();
  e.making = std::move(keep);  // the pixels stay until the copy is taken
  e.pending = decodeInBackground(
      [pixels, opaque, source, size] {
        return DecodedPicture{scaledPixels(pixels, source, size), opaque};
      },
      Turn::Next);  // for a picture drawn now or in a moment
}

void ScaledCopies::endFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = it->second;
    // A size asked for in one frame only is a zoom passing through: not worth keeping.
    if (e.lastAsked < frame_ - kKeepFrames || (e.lastAsked < frame_ - 1 && e.framesAsked < 2)) {
      release(e);
      it = entries_.erase(it);
      continue;
    }
    // Taken as soon as it is made: the copy is ready to draw from as it is.
    if (isReady(e.pending)) settle(e);
    ++it;
  }
}

void ScaledCopies::clear() {
  for (auto& item : entries_) release(item.second);
  entries_.clear();
}

}  // namespace stage
