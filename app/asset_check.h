// Before anything runs: is the asset folder there, and does it hold every file the game
// names? A missing or half-installed folder is one clear line, not a crash at the splash.
#pragma once

#include <optional>
#include <string>

namespace tutu::app {

// What is wrong with `root`, in one line; nothing when every name the game uses is there.
std::optional<std::string> assetFolderProblem(const std::string& root);

}  // namespace tutu::app
