// Putting the engine's services in place and taking them down again.
#include "stage/engine/engine.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "stage/audio/audio.h"
#include "stage/base/diagnostics.h"
#include "stage/capture/screen_capture.h"
#include "stage/director/director.h"
#include "stage/engine/engine_context.h"
#include "stage/resource/files.h"
#include "stage/resource/safe_file.h"
#include "stage/store/settings_store.h"
#include "stage/text/fonts.h"
#include "stage/text/language.h"
#include "stage/text/texts.h"

namespace stage {

std::string absoluteFolder(const std::string& dir) {
  if (dir.empty()) return dir;
  std::error_code ec;
  std::string absolute = std::filesystem::absolute(dir, ec).lexically_normal().string();
  if (ec) absolute = dir;
  if (absolute.back() != '/') absolute += '/';
  return absolute;
}

Engine::Engine(EngineSetup setup)
    : writable_(absoluteFolder(setup.writableFolder)), context_(std::make_unique<EngineContext>()) {
  if (!useEngineContext(context_.get())) {
    reportError("engine: a second engine while one runs");
    std::abort();
  }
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
  setSettings(std::make_unique<SettingsStore>(settingsFile));
  // Writes wait for the end of the frame (the director flushes), so a frame costs one save.
  settings().setDeferred(true);
  if (setup.audio) setAudio(std::move(setup.audio));
}

Engine::~Engine() {
  director().end();
  finishPendingCaptures();
  settings().flush();
  // The scenes go first, while the host's hooks are still there; then the rest of what this
  // engine kept, so the next one starts afresh.
  context_.reset();
  useEngineContext(nullptr);
}

}  // namespace stage
