// A scene's frames as a test looks at them: drawn only when looked at (so playing stays
// quick), read back, and probed at design points. With the environment variable the probe is
// given set to a folder, each frame looked at is also saved there as PREFIX-NAME.png.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "stage/base/geometry.h"
#include "stage/director/director.h"
#include "stage/render/renderer.h"

namespace tutu::testing {

struct Pixel {
  int r, g, b;
};

class ScreenProbe {
 public:
  // Takes the director's renderer away until a frame is looked at.
  ScreenProbe(const char* shotsVariable, std::string prefix)
      : renderer_(stage::director().renderer()), shotsVariable_(shotsVariable), prefix_(std::move(prefix)) {
    stage::director().setRenderer(nullptr);
  }

  // Draws the frame `advance` brings (a step of the game) and keeps it.
  void look(const std::string& name, const std::function<void()>& advance) {
    stage::director().setRenderer(renderer_);
    stage::director().onNextFrameDrawn([this](stage::Renderer& r) { r.readPixels(frame_); });
    advance();
    stage::director().setRenderer(nullptr);
    if (const char* folder = std::getenv(shotsVariable_)) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(frame_.rgba.data(), frame_.width, frame_.height, 32,
                                                          frame_.width * 4, SDL_PIXELFORMAT_RGBA32);
      IMG_SavePNG(s, (std::string(folder) + "/" + prefix_ + name + ".png").c_str());
      SDL_FreeSurface(s);
    }
  }

  // The mean colour of the square of 2 * half + 1 pixels a side around a design point of the
  // last frame (one pixel a point, y up).
  Pixel around(stage::Vec2 p, int half) const {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = -half; y <= half; ++y)
      for (int x = -half; x <= half; ++x) {
        const int px = static_cast<int>(p.x) + x, py = frame_.height - 1 - (static_cast<int>(p.y) + y);
        const std::size_t at = (static_cast<std::size_t>(py) * frame_.width + px) * 4;
        r += frame_.rgba[at], g += frame_.rgba[at + 1], b += frame_.rgba[at + 2], ++n;
      }
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
  }
  // The colour of the pixel under a design point.
  Pixel at(stage::Vec2 p) const { return around(p, 0); }

  const stage::Image& frame() const { return frame_; }

 private:
  stage::Renderer* renderer_;
  const char* shotsVariable_;
  std::string prefix_;
  stage::Image frame_;
};

}  // namespace tutu::testing
