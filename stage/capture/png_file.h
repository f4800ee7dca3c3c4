// Pictures the game writes: encoded in memory, then put on the disk by the safe writer, so
// a full disk is a failure and never a short file under the picture's name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "stage/render/renderer.h"
#include "stage/resource/safe_file.h"

namespace stage {

// The PNG of `image`; nothing when it cannot be encoded.
std::optional<std::string> encodePng(const Image& image, std::string* why);

// Encodes `image` and writes it to `path` (see writeFileSafely); false says why.
bool writePng(const Image& image, const std::string& path, std::string* why, const WriteOptions& options = {});

// Whether `bytes` are a whole PNG that decodes, of a size a screen can have; a picture cut
// short or damaged on the way says no (`why` says what is wrong).
bool isWholePng(std::string_view bytes, std::string* why);

}  // namespace stage
