// The inverse of SDL's viewport mapping for touches (SDL_render.c's event watch).
#include "app/touch_place.h"

namespace tutu::app {

stage::Vec2 touchAcrossWindow(SDL_Renderer* renderer, float x, float y) {
  int w = 0, h = 0;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return {x, y};
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer, &viewport);
  if (viewport.w <= 0 || viewport.h <= 0) return {x, y};
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  return {(static_cast<float>(viewport.x) + x * static_cast<float>(viewport.w)) / fw,
          (static_cast<float>(viewport.y) + y * static_cast<float>(viewport.h)) / fh};
}

}  // namespace tutu::app
