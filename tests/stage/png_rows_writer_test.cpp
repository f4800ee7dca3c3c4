// A photo's PNG encoded a band of rows at a time (as the browser spreads it over frames) is
// the same file as one encoded at once, and decodes to the very pixels encoded.
#include "stage/capture/png_rows_writer.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <random>

#include "stage/capture/png_file.h"

namespace {

// Odd sizes and noise in every channel, alpha too: no row or byte is like another.
stage::Image noise(int width, int height) {
  stage::Image image{width, height, {}};
  image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  std::mt19937 random(7);
  for (auto& byte : image.rgba) byte = static_cast<std::uint8_t>(random());
  return image;
}

TEST(PngRowsWriter, AnyBandsGiveTheSameFileAndItDecodesToThePixels) {
  const stage::Image image = noise(37, 23);
  const std::string atOnce = stage::encodePng(image, nullptr).value_or("");
  ASSERT_FALSE(atOnce.empty());
  for (const int band : {1, 5, 16, 22, 23, 1000}) {
    SCOPED_TRACE(band);
    std::string why;
    const auto png = stage::PngRowsWriter::start(image, &why);
    ASSERT_NE(png, nullptr) << why;
    int piecesLeft = 0;
    while (png->encode(band)) ++piecesLeft;
    EXPECT_EQ(piecesLeft, (image.height + band - 1) / band - 1);
    EXPECT_EQ(png->finish(&why).value_or(""), atOnce);
  }
  SDL_RWops* stream = SDL_RWFromConstMem(atOnce.data(), static_cast<int>(atOnce.size()));
  SDL_Surface* decoded = IMG_LoadTyped_RW(stream, 1, "PNG");
  ASSERT_NE(decoded, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(rgba, nullptr);
  ASSERT_EQ(rgba->w, image.width);
  ASSERT_EQ(rgba->h, image.height);
  for (int y = 0; y < image.height; ++y)
    EXPECT_EQ(std::memcmp(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                          image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4, image.width * 4),
              0)
        << "row " << y;
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(decoded);
}

TEST(PngRowsWriter, AnImageWithoutItsPixelsIsRefusedAndSaysSo) {
  stage::Image shortRows = noise(8, 8);
  shortRows.rgba.resize(shortRows.rgba.size() - 4);
  for (const stage::Image& image : {stage::Image{}, stage::Image{0, 4, {}}, shortRows}) {
    std::string why;
    EXPECT_EQ(stage::PngRowsWriter::start(image, &why), nullptr);
    EXPECT_EQ(why, "no pixels to encode");
  }
}

}  // namespace
