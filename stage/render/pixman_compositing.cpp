// Our surfaces lent to pixman as images of its own (no pixels copied), for one call each.
#include "stage/render/pixman_compositing.h"

#include <SDL.h>
#include <pixman.h>

#include <cmath>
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
    case SDL_PIXELFORMAT_ABGR8888:
      format = PIXMAN_a8b8g8r8;
      return true;
    case SDL_PIXELFORMAT_BGR888:
      format = PIXMAN_x8b8g8r8;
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

pixman_fixed_t fixed(double v) { return static_cast<pixman_fixed_t>(std::lround(v * 65536.0)); }

Image opacityMask(std::uint8_t opacity) {
  const pixman_color_t shade{0, 0, 0, wide(opacity)};
  return Image(pixman_image_create_solid_fill(&shade));
}

}  // namespace

bool composite(SDL_Surface& target, const SDL_Rect& to, const SDL_Surface& from, int fromX, int fromY,
               std::uint8_t opacity, int sdlBlend) {
  if (from.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  const Image dst = imageOf(target), src = imageOf(from);
  if (!dst || !src) return false;
  Image mask;
  if (opacity != 255 && !(mask = opacityMask(opacity))) return false;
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

bool drawMapped(SDL_Surface& target, const SDL_Rect& to, int frameX, int frameY, const SDL_Surface& picture,
                const SDL_Rect& range, const Affine& map, std::uint8_t opacity, int sdlBlend) {
  if (picture.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  const Image dst = imageOf(target), src = imageOf(picture, range.x, range.y, range.w, range.h);
  if (!dst || !src) return false;
  Image mask;
  if (opacity != 255 && !(mask = opacityMask(opacity))) return false;
  // Frame pixels to the part's own pixels: its first texel at (0, 0).
  const pixman_transform_t transform{{{fixed(map.xx), fixed(map.xy), fixed(map.x0 - range.x)},
                                      {fixed(map.yx), fixed(map.yy), fixed(map.y0 - range.y)},
                                      {0, 0, pixman_fixed_1}}};
  if (!pixman_image_set_transform(src.get(), &transform) ||
      !pixman_image_set_filter(src.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0))
    return false;
  // The edge texels stand in beyond the part: a part of a sheet never shows its neighbours.
  pixman_image_set_repeat(src.get(), PIXMAN_REPEAT_PAD);
  // The source's offset is the frame's: each pixel is read at its own frame place.
  pixman_image_composite32(sdlBlend == SDL_BLENDMODE_ADD ? PIXMAN_OP_ADD : PIXMAN_OP_OVER, src.get(), mask.get(),
                           dst.get(), frameX, frameY, 0, 0, to.x, to.y, to.w, to.h);
  return true;
}

}  // namespace stage::pixman
