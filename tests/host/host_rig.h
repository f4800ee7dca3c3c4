// A headless game side for the host's tests: a fresh director and bridge, the replies the
// game would hear, a temp writable and pictures folder, and host frames stepped with the game's.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/desktop_host.h"
#include "stage/bridge/bridge.h"
#include "tests/support/stage_driver.h"

namespace tutu::testing {

struct Reply {
  std::string name;
  stage::Bridge::Params params;
};

class HostRig {
 public:
  explicit HostRig(host::HostOptions options = {}, host::HostHooks hooks = {});
  ~HostRig();
  HostRig(const HostRig&) = delete;
  HostRig& operator=(const HostRig&) = delete;

  // What the game does: a message through the bridge.
  void send(const std::string& name, const stage::Bridge::Params& params = {});
  // One host frame, then one game frame (which hands the host's replies to the game).
  void frame(int count = 1);
  void runFor(double seconds);
  // A finger down and up at the same frame pixel; whether the host took the touch.
  bool tap(stage::Vec2 pixel);

  StageDriver driver;  // first: the director exists before the host and outlives it
  std::filesystem::path folder;
  std::filesystem::path writable;
  std::filesystem::path pictures;
  std::vector<Reply> replies;
  std::unique_ptr<host::DesktopHost> host;
};

}  // namespace tutu::testing
