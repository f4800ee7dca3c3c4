// Writing the test pictures: SDL_image for real ones, libpng for a header alone.
#include "tests/support/picture_files.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace tutu::testing {

// Makes image files on disk, some whole and some deliberately broken. The two writePng forms fill
// an SDL surface and save it; writePngHeaderOnly drives libpng directly and stops after the
// header; the last two write a sound file first and then damage it. Failures these functions check
// for are thrown as runtime_error.
void writePng(const std::string& path, int w, int h, stage::Color fill) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) throw std::runtime_error("no surface");
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, fill.r, fill.g, fill.b, fill.a));
  const int saved = IMG_SavePNG(s, path.c_str());
  // Freed before the result is tested, so a throw does not leak the surface.
  SDL_FreeSurface(s);
  if (saved != 0) throw std::runtime_error("cannot write " + path);
}

void writePng(const std::string& path, int w, int h, const std::function<stage::Color(int x, int y)>& pixel) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) throw std::runtime_error("no surface");
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by pitch, in bytes, as SDL may pad a row beyond w * 4.
    auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w; ++x) {
      const stage::Color c = pixel(x, y);
      // RGBA32 names the byte order in memory, so these offsets hold on either endianness.
      row[x * 4 + 0] = c.r;
      row[x * 4 + 1] = c.g;
      row[x * 4 + 2] = c.b;
      row[x * 4 + 3] = c.a;
    }
  }
  const int saved = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (saved != 0) throw std::runtime_error("cannot write " + path);
}

void writePngHeaderOnly(const std::string& path, int w, int h) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

void writeBmpHeader(const std::string& path, int w, int h) {
  // The pixel data stays 2 x 2 whatever size the header is later made to claim.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_BGRA32);
  if (!s || SDL_SaveBMP(s, path.c_str()) != 0) throw std::runtime_error("cannot write " + path);
  SDL_FreeSurface(s);
  // The width and the height sit at bytes 18 and 22 of the file, little-endian.
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  // Overwrites four bytes in place, lowest first: 300 goes out as 2C 01 00 00.
  auto put = [&file](std::streamoff at, int value) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    file.seekp(at);
    file.write(reinterpret_cast<const char*>(bytes), 4);
  };
  put(18, w);
  put(22, h);
}

void writeTornPng(const std::string& path) {
  writePng(path, 64, 64, {200, 40, 90, 255});
  // The signature takes 8 bytes and the IHDR chunk 25, so the size ends before byte 33 and
  // survives the cut.
  std::filesystem::resize_file(path, 60);  // past the header, into the pixels
}

}  // namespace tutu::testing
