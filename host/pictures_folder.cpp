// Finding the pictures folder from the environment and the user-dirs file.
#include "host/pictures_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "stage/base/diagnostics.h"
#include "stage/resource/safe_file.h"

namespace tutu::host {

namespace {

// The file names a dozen folders; anything far bigger is not one.
constexpr std::size_t kLongestUserDirs = std::size_t{64} * 1024;

// An unset variable and one set to nothing both come back as "", so callers only have to test for
// empty.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string homeFolder() {
  std::string home = environment("HOME");
  if (!home.empty()) return home;
  // Without HOME, the user database is asked for the running user's folder; no entry, or an entry
  // with no folder, leaves /tmp.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<std::string> picturesFolderFromUserDirs(std::string_view userDirs, std::string_view home) {
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
  while (!userDirs.empty()) {
    const std::size_t end = userDirs.find('\n');
    std::string_view line = trim(userDirs.substr(0, end));
    // A last line without a newline gives npos, and npos + 1 would wrap to 0 and remove nothing,
    // so the loop would never end; emptying the view ends it.
    userDirs.remove_prefix(end == std::string_view::npos ? userDirs.size() : end + 1);
    if (!line.starts_with(kKey)) continue;
    std::string_view value = line.substr(kKey.size());
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    // 5 is the length of "$HOME": with home "/home/ana", "$HOME/Pics" becomes "/home/ana/Pics".
    // "$HOMEWORK" matches neither test, and the search goes on with the next line.
    if (value == "$HOME" || value.starts_with("$HOME/")) return std::string(home) + std::string(value.substr(5));
    if (value.starts_with('/')) return std::string(value);
  }
  return std::nullopt;
}

std::string resolvePicturesFolder(const std::string& configured) {
  if (!configured.empty()) return configured;
  if (std::string env = environment("XDG_PICTURES_DIR"); !env.empty()) return env;
  const std::string home = homeFolder();
  std::string config = environment("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  const std::string userDirs = config + "/user-dirs.dirs";
  const stage::FileRead file = stage::readFileLimited(userDirs, kLongestUserDirs);
  // Only a refused read is reported; with no file at all, the default below is used silently.
  if (file.outcome == stage::FileRead::Outcome::Read) {
    if (auto folder = picturesFolderFromUserDirs(file.bytes, home)) return *folder;
  } else if (file.outcome == stage::FileRead::Outcome::Refused) {
    stage::reportError("pictures folder: cannot read " + userDirs + ": " + file.why);
  }
  return home + "/Pictures";
}

}  // namespace tutu::host
