// Putting the engine's services in place and taking them down again.
#include "stage/engine/engine.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "stage/audio/audio.h"
#include "stage/audio/recording_audio.h"
#include "stage/base/diagnostics.h"
#include "stage/bridge/bridge.h"
#include "stage/capture/screen_capture.h"
#include "stage/director/director.h"
#include "stage/layout/timeline.h"
#include "stage/resource/files.h"
#include "stage/resource/safe_file.h"
#include "stage/resource/texture_cache.h"
#include "stage/store/settings_store.h"
#include "stage/text/fonts.h"
#include "stage/text/language.h"
#include "stage/text/texts.h"

namespace stage {

namespace {
// The services are the process's: two engines at once would take down each other's.
bool engineLive = false;
}  // namespace

std::string absoluteFolder(const std::string& dir) {
  if (dir.empty()) return dir;
  std::error_code ec;
  std::string absolute = std::filesystem::absolute(dir, ec).lexically_normal().string();
  if (ec) absolute = dir;
  if (absolute.back() != '/') absolute += '/';
  return absolute;
}

Engine::Engine(EngineSetup setup) : writable_(absoluteFolder(setup.writableFolder)) {
  if (engineLive) {
    reportError("engine: a second engine while one runs");
    std::abort();
  }
  engineLive = true;
  Director::reset();
  files() = Files{};
  files().setRoot(absoluteFolder(setup.assetRoot));
  if (!setup.language.empty()) files().setLanguageFolder(std::string(kLanguageFolders) + setup.language);
  useTexts(setup.textDomain.empty() ? "" : files().root() + kLocaleFolder, setup.textDomain, setup.language);
  std::string settingsFile;
  if (!writable_.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(writable_, ec);
    if (ec) reportError("engine: cannot create the writable folder " + writable_ + ": " + ec.message());
    files().setWritablePath(writable_);
    // What a run killed in the middle of a write left behind (a capture, the settings).
    clearLeftovers(writable_);
    settingsFile = writable_ + "settings.json";
  }
  fonts().setPath(std::move(setup.fontPath));
  textures().clear();
  clearTimelineCache();
  setSettings(std::make_unique<SettingsStore>(settingsFile));
  // Writes wait for the end of the frame (the director flushes), so a frame costs one save.
  settings().setDeferred(true);
  setAudio(setup.audio ? std::move(setup.audio) : std::make_unique<RecordingAudio>());
  setBridge(std::make_unique<Bridge>());
}

Engine::~Engine() {
  director().end();
  finishPendingCaptures();
  settings().flush();
  Director::reset();
  // Nothing may reach the host side once it is gone.
  setBridge(std::make_unique<Bridge>());
  files().setUrlOpener({});
  setAudio(std::make_unique<RecordingAudio>());
  setSettings(std::make_unique<SettingsStore>(""));
  fonts().setPath("");
  textures().clear();
  clearTimelineCache();
  engineLive = false;
}

}  // namespace stage
