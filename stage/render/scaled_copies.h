// Pictures scaled once to the size they are drawn at, so the software renderer copies them
// pixel for pixel: far cheaper than SDL's scaling blit every frame, smoother (filtered, not
// nearest), and the same pixels however the frame is clipped.
#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <tuple>

#include "stage/render/pixel_rect.h"
#include "stage/resource/decode_pool.h"

struct SDL_Renderer;
struct SDL_Texture;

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

  // The picture's `source` pixels scaled to `size`, made now if need be; null when they cannot
  // be. A copy drawn in two frames or more is kept until it has not been drawn for a while;
  // one drawn in a single frame (a size a zoom passes through) goes at once.
  SDL_Texture* find(SDL_Renderer* renderer, const SurfaceTexture& picture, std::uint64_t pictureId,
                    const PixelRect& source, Size size);
  // Starts making the copy on a worker ahead of its first draw (a scene about to be shown);
  // that draw waits for it if need be, and finds the very pixels find() would have made.
  void prepare(const SurfaceTexture& picture, std::uint64_t pictureId, const PixelRect& source, Size size);
  // Tells copies of one picture at different sizes apart; never 0.
  static std::uint64_t variantOf(Size size);
  // Copies not drawn for a while go (their pictures may be gone).
  void endFrame(SDL_Renderer* renderer);
  // The renderer is going: its textures go with it.
  void clear();
  std::size_t count() const { return entries_.size(); }

 private:
  using Key = std::tuple<std::uint64_t, int, int, int, int, std::uint64_t>;
  struct Entry {
    SDL_Texture* texture = nullptr;
    long long lastAsked = -2;
    int framesAsked = 0;
    bool failed = false;  // not tried again every frame
    std::shared_future<DecodedPicture> pending;  // being made on a worker
  };
  // Takes a copy made on a worker (null renderer: only frees it).
  static void settle(SDL_Renderer* renderer, Entry& e);

  std::map<Key, Entry> entries_;
  long long frame_ = 0;
};

}  // namespace stage
