// libpng's row-by-row reading: the file stays open between pieces and each row lands in the
// surface at once. libpng reports a damaged file by jumping back to the setjmp of the piece
// that met it; the pieces keep nothing there that needs destroying.
#include "app/web/png_rows.h"

#include <SDL.h>
#include <png.h>

#include <csetjmp>

namespace tutu::app::web {

namespace {
[[noreturn]] void failQuietly(png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); }
void warnQuietly(png_structp /*png*/, png_const_charp /*message*/) {}
}  // namespace

struct PngRows::Png {
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  SDL_Surface* pixels = nullptr;
  int row = 0;
  bool failed = false;
  bool opaque = true;

  ~Png() {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (file) std::fclose(file);
    SDL_FreeSurface(pixels);
  }

  // RGBA whatever the file holds: palettes and grey expanded, 16 bits cut to 8, alpha added.
  bool start(int width, int height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    if (static_cast<int>(png_get_image_width(png, info)) != width ||
        static_cast<int>(png_get_image_height(png, info)) != height ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
      return false;
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) return false;
    pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    return pixels != nullptr;
  }

  void readRows(int count) {
    if (setjmp(png_jmpbuf(png))) {
      failed = true;
      return;
    }
    for (; count > 0 && row < pixels->h; --count, ++row) {
      auto* line = static_cast<png_bytep>(pixels->pixels) + static_cast<std::ptrdiff_t>(row) * pixels->pitch;
      png_read_row(png, line, nullptr);
      for (int x = 0; opaque && x < pixels->w; ++x) opaque = line[x * 4 + 3] == 255;
    }
  }
};

std::unique_ptr<PngRows> PngRows::open(const std::string& path, int width, int height) {
  auto png = std::make_unique<Png>();
  png->file = std::fopen(path.c_str(), "rb");
  if (!png->file) return nullptr;
  png->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failQuietly, warnQuietly);
  png->info = png->png ? png_create_info_struct(png->png) : nullptr;
  if (!png->info || !png->start(width, height)) return nullptr;
  return std::unique_ptr<PngRows>(new PngRows(std::move(png)));
}

PngRows::PngRows(std::unique_ptr<Png> png) : png_(std::move(png)) {}

PngRows::~PngRows() = default;

bool PngRows::read(int rows) {
  if (png_->failed || !png_->pixels) return false;
  png_->readRows(rows);
  return !png_->failed && png_->row < png_->pixels->h;
}

stage::DecodedPicture PngRows::finish() {
  while (read(256)) {
  }
  if (png_->failed || !png_->pixels) return {};
  SDL_Surface* done = png_->pixels;
  png_->pixels = nullptr;
  return {done, png_->opaque};
}

}  // namespace tutu::app::web
