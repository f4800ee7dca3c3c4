// What a picture file says about itself before a single pixel is decoded: every picture the
// engine shows is a PNG, and one whose header asks for more memory than any picture of ours
// needs is refused before decoding, however small the file.
#pragma once

#include <string>

namespace stage {

// A long strip may be wide, but no picture holds more than 4096 x 4096 pixels (64 MiB as
// RGBA): several times the largest art we bake.
inline constexpr int kLargestPictureSide = 8192;
inline constexpr long long kLargestPicturePixels = 4096LL * 4096;

struct PictureHeader {
  int width = 0;  // pixels
  int height = 0;
  std::string refusal;  // why the picture is not decoded; empty when it may be
  bool accepted() const { return refusal.empty(); }
};

// Reads the PNG header (signature and IHDR, through libpng) and checks the size against the
// limits above.
PictureHeader readPictureHeader(const std::string& path);

}  // namespace stage
