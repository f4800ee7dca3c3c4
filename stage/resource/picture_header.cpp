// Reading a PNG's header with libpng, without decoding its pixels.
#include "stage/resource/picture_header.h"

#include <png.h>

#include <array>
#include <cstdio>

namespace stage {

namespace {

// libpng reports a broken header by jumping back to readSize; nothing is printed.
[[noreturn]] void failQuietly(png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); }
void warnQuietly(png_structp /*png*/, png_const_charp /*message*/) {}

// The file is positioned after its signature. libpng reads on past the header, up to the
// pixels, and may stop at a fault there: the size counts once the header itself was read.
// Only plain values live across the jump.
void readSize(std::FILE* file, png_uint_32& width, png_uint_32& height) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failQuietly, warnQuietly);
  if (!png) return;
  png_infop info = png_create_info_struct(png);
  if (info && !setjmp(png_jmpbuf(png))) {
    png_init_io(png, file);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
  }
  if (info) {
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
  }
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
}

PictureHeader refused(std::string why) { return {0, 0, std::move(why)}; }

}  // namespace

PictureHeader readPictureHeader(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return refused("cannot be opened");
  std::array<png_byte, 8> signature{};
  const bool isPng = std::fread(signature.data(), 1, signature.size(), file) == signature.size() &&
                     png_sig_cmp(signature.data(), 0, signature.size()) == 0;
  png_uint_32 width = 0, height = 0;
  if (isPng) readSize(file, width, height);
  std::fclose(file);
  if (!isPng) return refused("is not a PNG picture");
  if (width == 0 || height == 0) return refused("has a broken PNG header");

  const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
  if (width > kLargestPictureSide || height > kLargestPictureSide)
    return refused("is " + size + ", more than " + std::to_string(kLargestPictureSide) + " on a side");
  if (static_cast<long long>(width) * height > kLargestPicturePixels)
    return refused("is " + size + ", more than " + std::to_string(kLargestPicturePixels) + " pixels");
  return {static_cast<int>(width), static_cast<int>(height), {}};
}

}  // namespace stage
