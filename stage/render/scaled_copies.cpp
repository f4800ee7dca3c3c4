// Making the scaled copies: premultiplied, filtered by SDL, flipped.
#include "stage/render/scaled_copies.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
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

// A scaled copy made in pieces, on any thread (SDL's surface calls touch no renderer): the
// source premultiplied a band of rows at a time, then filtered by SDL and flipped in one go.
// Where there are no workers, the pieces are spread over the time between frames.
class ScaledCopyWork {
 public:
  ScaledCopyWork(const SDL_Surface* pixels, const PixelRect& source, ScaledCopies::Size size)
      : pixels_(pixels), source_(source), size_(size) {}
  ~ScaledCopyWork() {
    SDL_FreeSurface(premultiplied_);
    SDL_FreeSurface(scaled_);
  }
  ScaledCopyWork(const ScaledCopyWork&) = delete;
  ScaledCopyWork& operator=(const ScaledCopyWork&) = delete;

  // The next piece; false once there is nothing left to do.
  bool piece() {
    if (failed_ || scaled_) return false;
    if (!premultiplied_ && !begin()) return fail();
    const int sw = source_.x1 - source_.x0, sh = source_.y1 - source_.y0;
    if (row_ < sh) {
      const int rows = std::min(kRowsAPiece, sh - row_);
      const auto* from = static_cast<const std::uint8_t*>(pixels_->pixels) +
                         static_cast<std::ptrdiff_t>(source_.y0 + row_) * pixels_->pitch +
                         static_cast<std::ptrdiff_t>(source_.x0) * 4;
      void* to = static_cast<std::uint8_t*>(premultiplied_->pixels) +
                 static_cast<std::ptrdiff_t>(row_) * premultiplied_->pitch;
      const int pitch = premultiplied_->pitch;
      row_ += rows;
      // SDL premultiplies ARGB only, and does so in place.
      if (SDL_ConvertPixels(sw, rows, pixels_->format->format, from, pixels_->pitch, SDL_PIXELFORMAT_ARGB8888, to,
                            pitch) != 0 ||
          SDL_PremultiplyAlpha(sw, rows, SDL_PIXELFORMAT_ARGB8888, to, pitch, SDL_PIXELFORMAT_ARGB8888, to, pitch) != 0)
        return fail();
      return true;
    }
    scaled_ = SDL_CreateRGBSurfaceWithFormat(0, size_.w, size_.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!scaled_ || SDL_SoftStretchLinear(premultiplied_, nullptr, scaled_, nullptr) != 0) return fail();
    flip(scaled_, size_.flipX, size_.flipY);
    return false;
  }

  // The copy, once every piece is done; null when it could not be made.
  SDL_Surface* take() {
    while (piece()) {
    }
    return failed_ ? nullptr : std::exchange(scaled_, nullptr);
  }

 private:
  // A few hundred thousand pixels: well under a millisecond on a worker.
  static constexpr int kRowsAPiece = 64;

  bool begin() {
    const PixelRect& r = source_;
    if (!pixels_ || r.empty() || r.x0 < 0 || r.y0 < 0 || r.x1 > pixels_->w || r.y1 > pixels_->h) return false;
    premultiplied_ = SDL_CreateRGBSurfaceWithFormat(0, r.x1 - r.x0, r.y1 - r.y0, 32, SDL_PIXELFORMAT_ARGB8888);
    return premultiplied_ != nullptr;
  }
  bool fail() {
    failed_ = true;
    return false;
  }

  const SDL_Surface* pixels_;
  PixelRect source_;
  ScaledCopies::Size size_;
  SDL_Surface* premultiplied_ = nullptr;
  SDL_Surface* scaled_ = nullptr;
  int row_ = 0;
  bool failed_ = false;
};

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
  auto work = std::make_shared<ScaledCopyWork>(pixels, source, size);
  e.pending = decodeInPieces([work] { return work->piece(); },
                             [work, opaque] {
                               return DecodedPicture{work->take(), opaque};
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
