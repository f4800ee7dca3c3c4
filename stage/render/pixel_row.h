// Where row y of a surface's 32-bit pixels starts (at column x): the one place that reckons a
// row's offset from the pitch, in the pointer's width.
#pragma once

#include <SDL_surface.h>

#include <cstddef>
#include <cstdint>

namespace stage {

template <class Pixel = std::uint32_t>
Pixel* pixelRow(const SDL_Surface& s, int x, int y) {
  return reinterpret_cast<Pixel*>(static_cast<std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch) + x;
}

}  // namespace stage
