// Store links the game opens: always shown to the player and recorded; handed to the
// browser only when asked for, and then only as a checked web address, never through a shell.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tutu::host {

// The web address to open for a link: http and https with every character an address does
// not need percent-encoded, a store link
// "market://details?id=PKG" as its Play Store page (PKG a well-formed package name);
// nothing for anything else.
std::optional<std::string> browserAddress(std::string_view link);

// Starts a program with these arguments (argv[0] first); false when it could not start.
using Spawner = std::function<bool(const std::vector<std::string>& argv)>;
// posix_spawnp without a shell; the child is reaped on a thread of its own.
bool spawnDetached(const std::vector<std::string>& argv);

class StoreLinks {
 public:
  enum class Outcome { Shown, Opened, Refused, NotStarted };

  StoreLinks(bool openInBrowser, Spawner spawn);
  Outcome open(const std::string& link);
  const std::vector<std::string>& links() const { return links_; }

 private:
  bool openInBrowser_;
  Spawner spawn_;
  std::vector<std::string> links_;
};

}  // namespace tutu::host
