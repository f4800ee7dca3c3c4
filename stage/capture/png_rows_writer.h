// A PNG encoded into memory a band of rows at a time (libpng writes row by row), so a platform
// without threads can spread a photo's encoding over many frames and no frame waits for all
// of it. RGBA, 8 bits a channel.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "stage/render/renderer.h"

namespace stage {

class PngRowsWriter {
 public:
  // The encoding of `image`, which must outlive it; nothing when libpng cannot start or the
  // image has no pixels (`why` says why).
  static std::unique_ptr<PngRowsWriter> start(const Image& image, std::string* why);
  ~PngRowsWriter();
  PngRowsWriter(const PngRowsWriter&) = delete;
  PngRowsWriter& operator=(const PngRowsWriter&) = delete;

  // Encodes up to `rows` more rows; true while rows remain (false too once it has failed).
  bool encode(int rows);
  // The whole PNG, every row encoded first; nothing when encoding failed (`why` says why).
  std::optional<std::string> finish(std::string* why);

 private:
  struct Png;
  explicit PngRowsWriter(std::unique_ptr<Png> png);
  std::unique_ptr<Png> png_;
};

}  // namespace stage
