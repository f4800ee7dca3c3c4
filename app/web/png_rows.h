// A PNG decoded a few rows at a time, so a large picture can be spread over several frames
// where there is one thread only. The pixels come out as RGBA, as the engine keeps them.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "stage/resource/decode_pool.h"

namespace tutu::app::web {

class PngRows {
 public:
  // Null when the file cannot be read this way (missing, not a PNG, interlaced, or not of the
  // size its header promised): it is then decoded whole.
  static std::unique_ptr<PngRows> open(const std::string& path, int width, int height);
  ~PngRows();
  PngRows(const PngRows&) = delete;
  PngRows& operator=(const PngRows&) = delete;

  // Reads up to `rows` more rows; true while rows remain and nothing has failed.
  bool read(int rows);
  // Reads whatever is left and hands over the pixels (a null surface when the file broke
  // off or was damaged). Once only.
  stage::DecodedPicture finish();

 private:
  struct Png;
  explicit PngRows(std::unique_ptr<Png> png);

  std::unique_ptr<Png> png_;
};

}  // namespace tutu::app::web
