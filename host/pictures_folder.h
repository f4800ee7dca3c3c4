// Where the user keeps pictures, the freedesktop way.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tutu::host {

// The pictures folder named in a user-dirs.dirs file (XDG_PICTURES_DIR="$HOME/..." or an
// absolute path); nothing when the file does not name one.
std::optional<std::string> picturesFolderFromUserDirs(std::string_view userDirs, std::string_view home);

// `configured` when not empty; else $XDG_PICTURES_DIR, else the user-dirs.dirs entry, else
// ~/Pictures.
std::string resolvePicturesFolder(const std::string& configured);

}  // namespace tutu::host
