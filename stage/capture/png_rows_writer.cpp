// libpng's row-by-row writing into a string. libpng reports a failure by jumping back to the
// setjmp of the call that met it; those calls keep nothing there that needs destroying.
#include "stage/capture/png_rows_writer.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>

namespace stage {

namespace {

// Installed as libpng's error handler, which must not return to it. The message goes into
// `Png::failure` first, then the jump lands in whichever setjmp was armed last.
[[noreturn]] void fail(png_structp png, png_const_charp message) {
  auto* why = static_cast<std::string*>(png_get_error_ptr(png));
  if (why) *why = message ? message : "libpng failed";
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp /*png*/, png_const_charp /*message*/) {}

void append(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void noFlush(png_structp /*png*/) {}

}  // namespace

// libpng holds raw pointers to `bytes` and `failure`, so this object must stay at one address
// while encoding; `start` puts it on the heap for that.
struct PngRowsWriter::Png {
  const Image& image;
  std::string bytes;
  std::string failure;
  png_structp png = nullptr;
  png_infop info = nullptr;
  int row = 0;
  int until = 0;
  bool failed = false;
  bool ended = false;

  explicit Png(const Image& picture) : image(picture) {}
  // Also runs after a start that got only part way, when `png` or `info` may still be null.
  ~Png() { png_destroy_write_struct(&png, info ? &info : nullptr); }

  bool begin() {
    // Each method that calls libpng arms its own setjmp, since jumping into a function that has
    // already returned is undefined.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &bytes, append, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    return true;
  }

  // Up to row `until` (kept here, not in a local, as the jump back may clobber locals).
  void writeRows(int count) {
    // With 40 rows and bands of 16, `until` goes 16, 32, 40.
    until = std::min(image.height, row + count);
    if (setjmp(png_jmpbuf(png))) {
      failed = true;
      return;
    }
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    for (; row < until; ++row) png_write_row(png, image.rgba.data() + static_cast<std::size_t>(row) * stride);
    // The trailer goes out in the same call as the last row, so `encode` already answers false for
    // that band.
    if (row == image.height && !ended) {
      png_write_end(png, info);
      ended = true;
    }
  }
};

std::unique_ptr<PngRowsWriter> PngRowsWriter::start(const Image& image, std::string* why) {
  auto tell = [why](const std::string& text) {
    if (why) *why = text;
    return nullptr;
  };
  // The exact size keeps every row pointer inside the buffer: 2x3 pixels need 24 bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
    return tell("no pixels to encode");
  auto png = std::make_unique<Png>(image);
  png->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &png->failure, fail, ignoreWarning);
  // `info` stays null if either creation fails, so one check covers both.
  png->info = png->png ? png_create_info_struct(png->png) : nullptr;
  if (!png->info) return tell("cannot encode: out of memory");
  if (!png->begin()) return tell("cannot encode: " + png->failure);
  return std::unique_ptr<PngRowsWriter>(new PngRowsWriter(std::move(png)));
}

PngRowsWriter::PngRowsWriter(std::unique_ptr<Png> png) : png_(std::move(png)) {}

PngRowsWriter::~PngRowsWriter() = default;

bool PngRowsWriter::encode(int rows) {
  // After a failure or the end, libpng is not called again.
  if (png_->failed || png_->ended) return false;
  png_->writeRows(rows);
  return !png_->failed && !png_->ended;
}

std::optional<std::string> PngRowsWriter::finish(std::string* why) {
  // A band of the full height covers whatever rows remain, so one pass is enough.
  while (encode(png_->image.height)) {
  }
  if (png_->failed) {
    if (why) *why = "cannot encode: " + png_->failure;
    return std::nullopt;
  }
  // Moves the bytes out, so the picture can be taken only once.
  return std::move(png_->bytes);
}

}  // namespace stage
