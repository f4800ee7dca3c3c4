// Checking the asset folder against the names the game's code uses.
#include "app/asset_check.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "game/launch/app_delegate.h"
#include "game/launch/asset_manifest.h"
#include "stage/resource/files.h"
#include "stage/text/language.h"

namespace tutu::app {

// The checks go from coarse to fine and stop at the first that fails: the folder itself, its
// language folders, then the single files.
std::optional<std::string> assetFolderProblem(const std::string& root) {
  std::error_code ec;
  // With the error_code overload a path that cannot be examined counts as no folder instead of
  // throwing.
  if (root.empty() || !std::filesystem::is_directory(root, ec))
    return "no asset folder at '" + root + "' (give one with --assets DIR)";
  const std::vector<std::string> languages = stage::availableLanguages(root);
  if (languages.empty())
    return "the asset folder '" + root + "' has no languages (no " + std::string(stage::kLanguageFolders) + " folder)";
  stage::Files files;
  files.setRoot(root);
  for (const char* folder : kSearchFolders) files.addSearchFolder(folder);
  std::vector<std::string> missing;
  // Every language is checked, not just this run's: a player may start the next in another.
  for (const std::string& language : languages) {
    // Set before the names are looked up, and used again as the prefix in the report. A file
    // absent under two languages is therefore counted twice, once for each.
    files.setLanguageFolder(std::string(stage::kLanguageFolders) + language);
    for (std::string_view name : assetNamesUsedByCode())
      if (files.resolve(std::string(name)).empty()) missing.push_back(files.languageFolder() + std::string(name));
  }
  if (missing.empty()) return std::nullopt;
  std::string line = "the asset folder '" + root + "' is incomplete: " + std::to_string(missing.size()) +
                     " files are missing, among them";
  // Names at most three files, while the count before them covers all: " a, b, c".
  for (std::size_t i = 0; i < missing.size() && i < 3; ++i) line += (i ? ", " : " ") + missing[i];
  return line;
}

}  // namespace tutu::app
