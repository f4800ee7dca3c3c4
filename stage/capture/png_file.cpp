// PNG encoding into memory through SDL_image, and the check that a PNG decodes whole.
#include "stage/capture/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>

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

// An SDL stream that appends what is written to a string.
std::size_t appendWrite(SDL_RWops* rw, const void* data, std::size_t size, std::size_t count) {
  auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
  out->append(static_cast<const char*>(data), size * count);
  return count;
}

Sint64 memorySize(SDL_RWops* rw) {
  return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
}

Sint64 noSeek(SDL_RWops*, Sint64, int) { return SDL_SetError("a memory picture cannot seek"); }

std::size_t noRead(SDL_RWops*, void*, std::size_t, std::size_t) { return 0; }

int closeStream(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return v;
}

}  // namespace

std::optional<std::string> encodePng(const Image& image, std::string* why) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    tell(why, "no pixels to encode");
    return std::nullopt;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    tell(why, std::string("cannot encode: ") + SDL_GetError());
    return std::nullopt;
  }
  std::string png;
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) {
    SDL_FreeSurface(surface);
    tell(why, "cannot encode: out of memory");
    return std::nullopt;
  }
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->hidden.unknown.data1 = &png;
  stream->size = memorySize;
  stream->seek = noSeek;
  stream->read = noRead;
  stream->write = appendWrite;
  stream->close = closeStream;
  const bool encoded = IMG_SavePNG_RW(surface, stream, 1) == 0;
  SDL_FreeSurface(surface);
  if (!encoded || !png.starts_with(kSignature)) {
    tell(why, std::string("cannot encode: ") + SDL_GetError());
    return std::nullopt;
  }
  return png;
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
