// The desktop data folder, worked out from the environment.
#include "stage/resource/data_folder.h"

#include <cstdlib>

#include "stage/engine/engine.h"

namespace stage {

namespace {

// Takes the first usable base folder from the environment and appends the program's name. An
// unset, empty or relative variable comes back from absoluteEnv as an empty string, which sends
// desktopDataFolder on to its next choice.
std::string absoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0] == '/' ? value : "";
}

std::string withSlash(std::string dir) {
  // Both /data and /data/ become /data/.
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

std::string desktopDataFolder(const std::string& appName) {
  if (const std::string xdg = absoluteEnv("XDG_DATA_HOME"); !xdg.empty()) return withSlash(xdg) + appName + "/";
  if (const std::string home = absoluteEnv("HOME"); !home.empty())
    return withSlash(home) + ".local/share/" + appName + "/";
  return absoluteFolder(appName + "-data");
}

}  // namespace stage
