// PNG encoding into memory (libpng, row by row), and the check that a PNG decodes whole.
#include "stage/capture/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <memory>

#include "stage/capture/png_rows_writer.h"

namespace stage {

namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
// The largest frame the game draws on; a picture beyond it is not one of ours, and decoding
// it could ask for more memory than the machine has.
constexpr std::uint32_t kMaxSide = 16384;
constexpr std::uint64_t kMaxPixels = 8192ull * 8192ull;

void tell(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return v;
}

}  // namespace

std::optional<std::string> encodePng(const Image& image, std::string* why) {
  const std::unique_ptr<PngRowsWriter> png = PngRowsWriter::start(image, why);
  if (!png) return std::nullopt;
  return png->finish(why);
}

bool writePng(const Image& image, const std::string& path, std::string* why, const WriteOptions& options) {
  const std::optional<std::string> png = encodePng(image, why);
  return png && writeFileSafely(path, *png, why, options);
}

bool isWholePng(std::string_view bytes, std::string* why) {
  // The header chunk comes first: its length, "IHDR", then width and height.
  if (bytes.size() < 24 || !bytes.starts_with(kSignature) || bytes.substr(12, 4) != "IHDR") {
    tell(why, "it is not a PNG picture");
    return false;
  }
  const std::uint32_t width = bigEndian(bytes, 16), height = bigEndian(bytes, 20);
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
      std::uint64_t{width} * height > kMaxPixels) {
    tell(why, "its size " + std::to_string(width) + "x" + std::to_string(height) + " is not a screen's");
    return false;
  }
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* picture = stream ? IMG_LoadTyped_RW(stream, 1, "PNG") : nullptr;
  if (!picture) {
    tell(why, std::string("it does not decode: ") + SDL_GetError());
    return false;
  }
  SDL_FreeSurface(picture);
  return true;
}

}  // namespace stage
