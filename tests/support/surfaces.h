// SDL surfaces for pixel tests and benches: owned, made in one format, read a pixel at a time.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

namespace tutu::testing {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A 32-bit pixel of a surface.
inline std::uint32_t& pixelAt(SDL_Surface& s, int x, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s.pixels) + y * s.pitch)[x];
}

inline std::uint32_t packed(int a, int r, int g, int b) {
  return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
         static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}

// w x h pixels of `format`, every one `fill`.
inline Surface filled(int w, int h, std::uint32_t fill, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
  if (s) SDL_FillRect(s.get(), nullptr, fill);
  return s;
}

// A premultiplied ARGB8888 copy of straight-alpha pixels, as the software renderer keeps them.
inline Surface premultipliedCopy(const SDL_Surface& straight) {
  Surface s = filled(straight.w, straight.h, 0);
  SDL_PremultiplyAlpha(straight.w, straight.h, straight.format->format, straight.pixels, straight.pitch,
                       SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
  return s;
}

}  // namespace tutu::testing
