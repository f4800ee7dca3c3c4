// Any bytes as a picture from outside: its header is refused with a reason, or it says a size
// within the limits; loaded as the promotion panel loads it, it is null or a decoded picture
// no larger than asked.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/common/scratch_folder.h"
#include "stage/base/diagnostics.h"
#include "stage/resource/files.h"
#include "stage/resource/picture_header.h"
#include "stage/resource/texture_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFolder folder("picture");
  static const bool ready = [] {
    stage::files().setRoot(folder.path().string());
    stage::files().clearSearchFolders();
    stage::setErrorListener([](const std::string&) {});  // refusals are expected here
    return true;
  }();
  (void)ready;

  const std::string path = folder.write("picture.png", data, size);
  const stage::PictureHeader header = stage::readPictureHeader(path);
  if (header.accepted()) {
    if (header.width <= 0 || header.height <= 0 || header.width > stage::kLargestPictureSide ||
        header.height > stage::kLargestPictureSide ||
        static_cast<long long>(header.width) * header.height > stage::kLargestPicturePixels)
      std::abort();
  } else if (header.refusal.empty()) {
    std::abort();
  }
  constexpr stage::Size kLargest{64, 48};
  if (const auto picture = stage::textures().loadOutside("picture.png", kLargest)) {
    if (!header.accepted() || picture->width() > kLargest.width || picture->height() > kLargest.height) std::abort();
  }
  return 0;
}
