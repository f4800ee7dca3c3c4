// Looking at the spa as drawn: a visit whose frames are only drawn when a test looks, so
// playing the treatment stays quick. With TUTU_SPA_SHOTS set to a folder, each look is also
// saved there as "spa-NAME.png".
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "stage/render/renderer.h"
#include "tests/game/spa_play.h"

namespace tutu::testing {

struct Pixel {
  int r, g, b;
};

class SpaScreen {
 public:
  explicit SpaScreen(int bannerHeight = kNoBanner)
      : visit{{.launch = false, .render = true}, bannerHeight}, renderer_(stage::director().renderer()) {
    stage::director().setRenderer(nullptr);
  }

  // Draws a frame and keeps it; saves it under `name` when shots are asked for.
  void look(const std::string& name) {
    stage::director().setRenderer(renderer_);
    stage::director().onNextFrameDrawn([this](stage::Renderer& r) { r.readPixels(frame_); });
    visit.game.step();
    stage::director().setRenderer(nullptr);
    if (const char* folder = std::getenv("TUTU_SPA_SHOTS")) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(frame_.rgba.data(), frame_.width, frame_.height, 32,
                                                          frame_.width * 4, SDL_PIXELFORMAT_RGBA32);
      IMG_SavePNG(s, (std::string(folder) + "/spa-" + name + ".png").c_str());
      SDL_FreeSurface(s);
    }
  }

  // The mean colour of a square around a design point of the last frame (the frame is
  // 960 x 640 pixels, y down).
  Pixel around(stage::Vec2 p, int half = 6) const {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = -half; y <= half; ++y)
      for (int x = -half; x <= half; ++x) {
        const int px = static_cast<int>(p.x) + x, py = frame_.height - 1 - (static_cast<int>(p.y) + y);
        const std::size_t at = (static_cast<std::size_t>(py) * frame_.width + px) * 4;
        r += frame_.rgba[at], g += frame_.rgba[at + 1], b += frame_.rgba[at + 2], ++n;
      }
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
  }

  SpaVisit visit;

 private:
  stage::Renderer* renderer_;
  stage::Image frame_;
};

}  // namespace tutu::testing
