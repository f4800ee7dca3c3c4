// Headless boot of the game for tests.
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "game/core/game_identity.h"
#include "game/launch/app_delegate.h"
#include "stage/audio/recording_audio.h"
#include "stage/capture/screen_capture.h"
#include "stage/director/director.h"
#include "stage/engine/engine.h"
#include "stage/node/node.h"
#include "stage/node/node_query.h"
#include "stage/render/sdl_renderer.h"
#include "stage/resource/files.h"
#include "stage/resource/texture_cache.h"
#include "stage/store/settings_store.h"

#ifndef TUTU_ASSET_ROOT
// Starts an engine on a data folder, then lets a test look nodes up by path in the running scene
// and act on them through the stage driver. What comes out is read from two logs: host messages
// gathered by the sink set in the constructor, and the records of the audio backend. The director,
// bridge and audio are reached through free functions rather than held here.
#define TUTU_ASSET_ROOT ""
#endif

namespace tutu::testing {

namespace {
std::filesystem::path freshFolder() {
  // mkdtemp writes the final name over the X characters, so this must be a writable array, not a
  // pointer to a literal.
  char pattern[] = "/tmp/tutu-test-XXXXXX";
  return ::mkdtemp(pattern);
}
}  // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : options_(std::move(options)) {
  driver_ = std::make_unique<StageDriver>();
  data_ = options_.dataFolder.empty() ? freshFolder() : options_.dataFolder;
  // Asks the option, since data_ is filled by now; a folder handed in outlives the harness for a
  // second launch.
  ownsData_ = options_.dataFolder.empty();

  engine_ = std::make_unique<stage::Engine>(stage::EngineSetup{.assetRoot = TUTU_ASSET_ROOT,
                                                               .writableFolder = data_.string(),
                                                               .language = options_.language,
                                                               .fontPath = kGameFont,
                                                               .textDomain = kTextDomain});
  // Set before the launch below, so messages sent during it are logged too; an envelope that does
  // not decode is dropped.
  stage::bridge().setHostSink([this](const std::string& envelope) {
    if (auto message = stage::Bridge::decode(envelope))
      hostLog_.push_back({stage::director().elapsed(), message->first, message->second});
  });

  stage::director().view().setFrameSize(
      {static_cast<float>(options_.frameWidth), static_cast<float>(options_.frameHeight)});
  if (options_.render) startDrawing();
  if (options_.launch) AppDelegate{}.applicationDidFinishLaunching();
}

GameHarness::~GameHarness() {
  engine_.reset();  // scenes go while audio, bridge and store still exist
  renderer_.reset();
  if (ownsData_) {
    std::error_code ec;
    std::filesystem::remove_all(data_, ec);
  }
}

void GameHarness::startDrawing() {
  // A second call keeps the renderer whose raw pointer the director already has.
  if (renderer_) return;
  renderer_ = stage::SdlRenderer::createSoftware(options_.frameWidth, options_.frameHeight);
  stage::director().setRenderer(renderer_.get());
}

stage::Node* GameHarness::findNode(const std::string& path) const {
  return stage::findNodeByPathSuffix(stage::director().runningScene(), path);
}

stage::Node* GameHarness::node(const std::string& path) const {
  stage::Node* n = findNode(path);
  // EXPECT records the failure and carries on, so callers still get null and must check it.
  EXPECT_NE(n, nullptr) << "no node " << path << " in " << sceneName();
  return n;
}

stage::Vec2 GameHarness::centreOf(const std::string& path) const {
  stage::Node* n = node(path);
  // With no node, tap(path) still taps, at a default Vec2, but the test has already failed.
  if (!n) return {};
  const stage::Size s = n->contentSize();
  return n->convertToWorldSpace({s.width / 2, s.height / 2});
}

void GameHarness::tap(const std::string& path) { tap(centreOf(path)); }

std::string GameHarness::sceneName() const {
  stage::Scene* scene = stage::director().runningScene();
  if (!scene || scene->children().empty()) return "";
  return scene->children().front()->name();
}

std::vector<std::string> GameHarness::hostMessageNames() const {
  std::vector<std::string> names;
  for (const auto& m : hostLog_) names.push_back(m.name);
  return names;
}

void GameHarness::reply(const std::string& name, const stage::Bridge::Params& params) {
  stage::bridge().postReply(stage::Bridge::encode(name, params));
}

// The cast is unchecked: it holds only while the current backend is a RecordingAudio.
stage::RecordingAudio& GameHarness::audio() const { return static_cast<stage::RecordingAudio&>(stage::audio()); }

std::vector<std::string> GameHarness::sounds() const {
  std::vector<std::string> files;
  for (const auto& r : audio().records())
    if (r.kind == "playEffect") files.push_back(r.file);
  return files;
}

}  // namespace tutu::testing
