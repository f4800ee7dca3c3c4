// Noise pictures through the game's own encoder.
#include "tests/support/png_bytes.h"

#include <random>

#include "stage/capture/png_file.h"

namespace tutu::testing {

// Fills an RGBA image with seeded random bytes, alpha included, and encodes it, so one seed
// repeats the same pixels.
std::string noisePng(int width, int height, std::uint32_t seed) {
  stage::Image image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  std::mt19937 random(seed);
  for (auto& byte : image.rgba) byte = static_cast<std::uint8_t>(random());
  // A failed encoding comes back as an empty string.
  return stage::encodePng(image, nullptr).value_or("");
}

}  // namespace tutu::testing
