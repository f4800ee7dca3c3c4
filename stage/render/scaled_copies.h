// Pictures scaled once to the size they are drawn at, so the software renderer copies them
// pixel for pixel: far cheaper than SDL's scaling blit every frame, smoother (filtered, not
// nearest), and the same pixels however the frame is clipped.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>

#include "stage/render/pixel_rect.h"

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
  // Makes the copy ahead of its first draw (a scene about to be shown), as far as this
  // frame's budget goes: rehearsing a whole scene at once would be the very hitch it avoids.
  void prepare(SDL_Renderer* renderer, const SurfaceTexture& picture, std::uint64_t pictureId,
               const PixelRect& source, Size size);
  // Tells copies of one picture at different sizes apart; never 0.
  static std::uint64_t variantOf(Size size);
  // Copies not drawn for a while go (their pictures may be gone).
  void endFrame();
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
  };

  std::map<Key, Entry> entries_;
  long long frame_ = 0;
  long long budget_ = 0;  // pixels prepare() may still scale this frame
};

}  // namespace stage
