// Set-up and tear-down of the engine's singletons around one run of the game.
#include "app/game_session.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/language_choice.h"
#include "game/core/game_identity.h"
#include "game/launch/app_delegate.h"
#include "stage/audio/audio.h"
#include "stage/capture/screen_capture.h"
#include "stage/director/director.h"
#include "stage/engine/engine.h"
#include "stage/render/renderer.h"
#include "stage/resource/data_folder.h"
#include "stage/resource/texture_cache.h"

#ifndef TUTU_ASSET_ROOT_DEFAULT
#define TUTU_ASSET_ROOT_DEFAULT ""
#endif

namespace tutu::app {

std::string defaultAssetRoot() {
  // An installed game finds its assets beside its binary; a build-tree one uses the bake.
  if (char* base = SDL_GetBasePath()) {
    const std::filesystem::path installed = std::filesystem::path(base) / "../share/tutu/assets";
    SDL_free(base);
    std::error_code ec;
    if (std::filesystem::is_directory(installed, ec)) return std::filesystem::weakly_canonical(installed, ec).string();
  }
  return TUTU_ASSET_ROOT_DEFAULT;
}

std::string writableFolder(const std::string& given) {
  return given.empty() ? stage::desktopDataFolder(kGameName) : stage::absoluteFolder(given);
}

GameSession::GameSession(const LaunchOptions& options, std::unique_ptr<stage::Audio> audio) {
  const std::string root = options.assetsDir.empty() ? defaultAssetRoot() : options.assetsDir;
  engine_ = std::make_unique<stage::Engine>(stage::EngineSetup{.assetRoot = root,
                                                               .writableFolder = writableFolder(options.dataDir),
                                                               .audio = std::move(audio),
                                                               .language = chooseLanguage(options.language, root).code,
                                                               .fontPath = kGameFont,
                                                               .textDomain = kTextDomain});
  // The host is the bridge's sink, the opener of links and the director's overlay.
  host_ = std::make_unique<host::DesktopHost>(options.host);
  host_->attach();
}

void GameSession::launch(stage::Renderer* renderer) {
  stage::Director& director = stage::director();
  director.setRenderer(renderer);
  if (renderer)
    director.view().setFrameSize(
        {static_cast<float>(renderer->pixelWidth()), static_cast<float>(renderer->pixelHeight())});
  // The picture set is picked before the first scene loads any: a full-HD frame gets the 2x
  // pictures. (The launch handler sets the design canvas again, to the same.)
  configureLaunch();
  const stage::View& view = director.view();
  stage::textures().pickDensity(std::max(view.scaleX(), view.scaleY()));
  AppDelegate{}.applicationDidFinishLaunching();
}

GameSession::~GameSession() {
  // The scenes go before the host they talk to; the engine then takes down the rest.
  stage::director().end();
  stage::finishPendingCaptures();
  stage::Director::reset();
  host_.reset();
  engine_.reset();
}

}  // namespace tutu::app
