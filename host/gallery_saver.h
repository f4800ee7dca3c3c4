// Copies the game's captured picture into the user's pictures, under a timestamped name that
// never replaces an earlier picture.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "stage/resource/safe_file.h"

namespace tutu::host {

// The two calls that put the bytes on the disk; tests put a full disk or a stop at a known
// moment of the save in their place.
using GalleryIo = stage::DiskIo;

// The captured picture's bytes when it is there and a whole PNG; nothing otherwise (`why` then
// says what is wrong). A picture cut short (a full disk, a kill) never leaves as if it were whole.
std::optional<std::string> readCapturedPicture(const std::string& path, std::string* why = nullptr);

class GallerySaver {
 public:
  using Clock = std::function<std::time_t()>;

  // `picturesFolder` is the user's pictures folder; the game's pictures go in its "Tutu".
  // The temporary files of saves killed half-way are cleared from it at once.
  GallerySaver(std::string picturesFolder, Clock now, GalleryIo io = {});

  // The saved file's path; nothing when the source is missing, not a whole PNG that decodes,
  // or cannot be copied (`why` then says what went wrong). The picture is written under a temporary name beside
  // its own and only given its name once it is whole on the disk, so a full disk or a kill
  // never leaves half a picture in the gallery.
  std::optional<std::string> save(const std::string& sourcePath, std::string* why = nullptr);

  const std::string& folder() const { return folder_; }
  // The game's pictures in the folder, by name.
  std::vector<std::string> pictures() const;

 private:
  // Gives the whole temporary file a fresh stamped name, never one that is taken.
  std::optional<std::string> publish(stage::TempFile& temporary, std::string* why) const;

  std::string folder_;
  Clock now_;
  GalleryIo io_;
};

}  // namespace tutu::host
