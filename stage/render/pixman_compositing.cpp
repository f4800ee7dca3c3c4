// Our surfaces lent to pixman as images of its own (no pixels copied), for one call each.
#include "stage/render/pixman_compositing.h"

#include <SDL.h>
#include <pixman.h>

#include <memory>

namespace stage::pixman {

namespace {

struct ImageFree {
  void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using Image = std::unique_ptr<pixman_image_t, ImageFree>;

// The frame's pixels keep no alpha of their own in a window (RGB888): pixman is told so.
bool formatOf(const SDL_Surface& s, pixman_format_code_t& format) {
  switch (s.format->format) {
    case SDL_PIXELFORMAT_ARGB8888:
      format = PIXMAN_a8r8g8b8;
      return true;
    case SDL_PIXELFORMAT_RGB888:
      format = PIXMAN_x8r8g8b8;
      return true;
    default:
      return false;
  }
}

Image imageOf(const SDL_Surface& s, int x, int y, int w, int h) {
  pixman_format_code_t format{};
  if (!formatOf(s, format) || SDL_MUSTLOCK(&s) || s.pitch % 4 != 0) return nullptr;
  auto* first = static_cast<std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch +
                static_cast<std::ptrdiff_t>(x) * 4;
  return Image(pixman_image_create_bits(format, w, h, reinterpret_cast<std::uint32_t*>(first), s.pitch));
}

Image imageOf(const SDL_Surface& s) { return imageOf(s, 0, 0, s.w, s.h); }

pixman_op_t opFor(int sdlBlend, bool opaque) {
  if (sdlBlend == SDL_BLENDMODE_ADD) return PIXMAN_OP_ADD;
  return sdlBlend == SDL_BLENDMODE_NONE && opaque ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
}

std::uint16_t wide(std::uint8_t channel) { return static_cast<std::uint16_t>(channel * 257); }

}  // namespace

bool composite(SDL_Surface& target, const SDL_Rect& to, const SDL_Surface& from, int fromX, int fromY,
               std::uint8_t opacity, int sdlBlend) {
  if (from.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  const Image dst = imageOf(target), src = imageOf(from);
  if (!dst || !src) return false;
  Image mask;
  if (opacity != 255) {
    const pixman_color_t shade{0, 0, 0, wide(opacity)};
    mask.reset(pixman_image_create_solid_fill(&shade));
    if (!mask) return false;
  }
  pixman_image_composite32(opFor(sdlBlend, opacity == 255), src.get(), mask.get(), dst.get(), fromX, fromY, 0, 0, to.x,
                           to.y, to.w, to.h);
  return true;
}

bool fill(SDL_Surface& target, const SDL_Rect& rect, Color colour, int sdlBlend) {
  const Image dst = imageOf(target);
  if (!dst) return false;
  // pixman takes the colour premultiplied.
  auto times = [&](std::uint8_t c) { return static_cast<std::uint16_t>(wide(c) * colour.a / 255); };
  const pixman_color_t premultiplied{times(colour.r), times(colour.g), times(colour.b), wide(colour.a)};
  const pixman_box32_t box{rect.x, rect.y, rect.x + rect.w, rect.y + rect.h};
  return pixman_image_fill_boxes(opFor(sdlBlend, colour.a == 255), dst.get(), &premultiplied, 1, &box);
}

}  // namespace stage::pixman
