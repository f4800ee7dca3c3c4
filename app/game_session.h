// What the window and the headless run share: where the files are, the settings store, the
// sound backend, the host side on the bridge, the launch, and the tear-down in safe order.
#pragma once

#include <memory>
#include <string>

#include "host/desktop_host.h"
#include "host/host_options.h"

namespace stage {
class Audio;
class Engine;
class Renderer;
}  // namespace stage

namespace tutu::app {

struct LaunchOptions {
  std::string assetsDir;  // empty: the installed assets, else the baked ones of the build tree
  std::string dataDir;    // empty: $XDG_DATA_HOME/tutu/, else ~/.local/share/tutu/
  std::string language;   // --lang as given; empty: the environment's (see language_choice.h)
  host::HostOptions host;
};

// The asset root when none is given on the command line.
std::string defaultAssetRoot();
// The writable folder for `given` (may be empty), absolute; always ends with '/'.
std::string writableFolder(const std::string& given);

class GameSession {
 public:
  // Puts a fresh director, the files, the store, `audio` and a fresh bridge in place and
  // attaches the host side. Nothing of the game runs yet.
  GameSession(const LaunchOptions& options, std::unique_ptr<stage::Audio> audio);
  // Scenes go first, while audio, bridge and store still exist; then the rest.
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // The frame the director draws on (owned by the caller, kept until the session ends),
  // the host overlay, and the game's launch handler.
  void launch(stage::Renderer* renderer);

  host::DesktopHost& host() { return *host_; }

 private:
  std::unique_ptr<stage::Engine> engine_;
  std::unique_ptr<host::DesktopHost> host_;
};

}  // namespace tutu::app
