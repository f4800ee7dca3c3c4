// Copies the game's captured picture into the user's pictures, under a timestamped name that
// never replaces an earlier picture.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tutu::host {

class GallerySaver {
 public:
  using Clock = std::function<std::time_t()>;

  // `picturesFolder` is the user's pictures folder; the game's pictures go in its "Tutu".
  GallerySaver(std::string picturesFolder, Clock now);

  // The saved file's path; nothing when the source is missing, not a PNG, or cannot be copied.
  std::optional<std::string> save(const std::string& sourcePath);

  const std::string& folder() const { return folder_; }
  // The game's pictures in the folder, by name.
  std::vector<std::string> pictures() const;

 private:
  std::string folder_;
  Clock now_;
};

}  // namespace tutu::host
