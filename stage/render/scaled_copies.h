// Pictures scaled once to the size they are drawn at, so the software renderer copies them
// pixel for pixel: far cheaper than SDL's scaling blit every frame, smoother (filtered, not
// nearest), and the same pixels however the frame is clipped. Kept premultiplied, as our own
// blending takes them.
#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <tuple>

#include "stage/render/pixel_rect.h"
#include "stage/resource/decode_pool.h"

struct SDL_Surface;

namespace stage {

class SurfaceTexture;

class ScaledCopies {
 public:
  struct Size {
    int w = 0, h = 0;
    bool flipX = false, flipY = false;
  };
  ScaledCopies() = default;
  ~ScaledCopies();
  ScaledCopies(const ScaledCopies&) = delete;
  ScaledCopies& operator=(const ScaledCopies&) = delete;

  // The picture's `source` pixels scaled to `size` when that copy is made (one a worker is
  // still making is waited for), else null: the caller draws the picture scaled itself. A
  // size asked for in a second frame gets its copy made on a worker; a size a zoom passes
  // through, drawn in one frame only, never does. Copies go when not drawn for a while.
  const SDL_Surface* find(const SurfaceTexture& picture, std::uint64_t pictureId, const PixelRect& source, Size size);
  // Starts making the copy on a worker ahead of its first draw (a scene about to be shown);
  // that draw waits for it if need be.
  void prepare(const SurfaceTexture& picture, std::uint64_t pictureId, const PixelRect& source, Size size);
  // Tells copies of one picture at different sizes apart; never 0.
  static std::uint64_t variantOf(Size size);
  // Copies not drawn for a while go (their pictures may be gone).
  void endFrame();
  // Every copy goes.
  void clear();

 private:
  using Key = std::tuple<std::uint64_t, int, int, int, int, std::uint64_t>;
  struct Entry {
    SDL_Surface* pixels = nullptr;
    long long lastAsked = -2;
    int framesAsked = 0;
    bool failed = false;                         // not tried again every frame
    std::shared_future<DecodedPicture> pending;  // being made on a worker
    // The picture being copied, kept here until its copy is taken: the worker holds none,
    // so a picture is never let go (and freed) off the main thread.
    std::shared_ptr<const SurfaceTexture> making;
  };
  // Starts making the copy on a worker, if it is not made or being made.
  static void start(const SurfaceTexture& picture, Entry& e, const PixelRect& source, Size size);
  // Takes a copy made on a worker.
  static void settle(Entry& e);
  static void release(Entry& e);

  std::map<Key, Entry> entries_;
  long long frame_ = 0;
};

}  // namespace stage
