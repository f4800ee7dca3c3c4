// Where a desktop program keeps its data, by the XDG rules.
#pragma once

#include <string>

namespace stage {

// $XDG_DATA_HOME/<appName>/, else ~/.local/share/<appName>/, else <appName>-data/ in the
// working folder; absolute, ending with '/'. A relative XDG_DATA_HOME or HOME is ignored, as
// the rules ask.
std::string desktopDataFolder(const std::string& appName);

}  // namespace stage
