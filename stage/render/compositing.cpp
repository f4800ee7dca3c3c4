// Choosing pixman or our loops, and our loops walked row by row.
#include "stage/render/compositing.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "stage/render/pixel_loops.h"
#include "stage/render/pixel_row.h"
#ifdef TUTU_HAVE_PIXMAN
#include "stage/render/pixman_compositing.h"
#endif

namespace stage {

namespace {

bool isRedLast(const SDL_Surface& s) {
  return s.format->format == SDL_PIXELFORMAT_ABGR8888 || s.format->format == SDL_PIXELFORMAT_BGR888;
}

}  // namespace

bool isFramePixels(const SDL_Surface& s) {
  const Uint32 f = s.format->format;
  return (f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ABGR8888 ||
          f == SDL_PIXELFORMAT_BGR888) &&
         !SDL_MUSTLOCK(&s);
}

void blendRun(std::uint32_t* dst, const std::uint32_t* src, int n, Color tint, int sdlBlend, const SDL_Surface& frame) {
  // Tinted (and turned red last) a piece at a time into a buffer the loops then blend from.
  constexpr int kPiece = 256;
  const bool plain = tint == Color::white(), redLast = isRedLast(frame);
  std::uint32_t shaded[kPiece];
  for (int x = 0; x < n; x += kPiece) {
    const int count = std::min(kPiece, n - x);
    const std::uint32_t* from = src + x;
    if (!plain) {
      loops::tint(shaded, from, count, tint);
      from = shaded;
    }
    if (redLast) {
      loops::swapRedAndBlue(shaded, from, count);
      from = shaded;
    }
    // Only opaque pictures at full opacity are drawn with no blend: their colour is the colour.
    if (sdlBlend == SDL_BLENDMODE_NONE && tint.a == 255)
      std::memcpy(dst + x, from, static_cast<std::size_t>(count) * 4);
    else if (sdlBlend == SDL_BLENDMODE_ADD)
      loops::add(dst + x, from, count);
    else
      loops::over(dst + x, from, count);
  }
}

bool haveSimdLibrary() {
#ifdef TUTU_HAVE_PIXMAN
  return true;
#else
  return false;
#endif
}

bool composite(SDL_Surface& target, const SDL_Rect& to, const SDL_Surface& from, int fromX, int fromY, Color tint,
               int sdlBlend, Loops loops) {
  if (!isFramePixels(target) || from.format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(&from)) return false;
  if (to.w <= 0 || to.h <= 0) return true;
#ifdef TUTU_HAVE_PIXMAN
  // pixman takes an opacity, but a tint with a colour in one pass only from a picture of it.
  const bool onlyFaded = tint.r == 255 && tint.g == 255 && tint.b == 255;
  if (loops == Loops::Best && onlyFaded) return pixman::composite(target, to, from, fromX, fromY, tint.a, sdlBlend);
#endif
  (void)loops;
  for (int y = 0; y < to.h; ++y)
    blendRun(pixelRow(target, to.x, to.y + y), pixelRow<const std::uint32_t>(from, fromX, fromY + y), to.w, tint,
             sdlBlend, target);
  return true;
}

bool blendFill(SDL_Surface& target, const SDL_Rect& rect, Color color, int sdlBlend, Loops loops) {
  if (!isFramePixels(target)) return false;
  if (rect.w <= 0 || rect.h <= 0) return true;
#ifdef TUTU_HAVE_PIXMAN
  if (loops == Loops::Best) return pixman::fill(target, rect, color, sdlBlend);
#endif
  (void)loops;
  std::uint32_t colour = loops::premultipliedColour(color);
  if (isRedLast(target)) loops::swapRedAndBlue(&colour, &colour, 1);
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    std::uint32_t* row = pixelRow(target, rect.x, y);
    if (sdlBlend == SDL_BLENDMODE_ADD)
      loops::fillAdd(row, rect.w, colour);
    else
      loops::fillOver(row, rect.w, colour);
  }
  return true;
}

}  // namespace stage
