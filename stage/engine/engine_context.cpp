// The services one engine keeps, made in place and taken down in one order.
#include "stage/engine/engine_context.h"

#include "stage/audio/audio.h"
#include "stage/audio/recording_audio.h"
#include "stage/bridge/bridge.h"
#include "stage/capture/capture_writer.h"
#include "stage/director/director.h"
#include "stage/layout/read_ahead.h"
#include "stage/layout/timeline_data.h"
#include "stage/platform/main_queue.h"
#include "stage/resource/decode_pool.h"
#include "stage/resource/files.h"
#include "stage/resource/texture_cache.h"
#include "stage/store/settings_store.h"
#include "stage/text/fonts.h"

namespace stage {

namespace {
// The context calls run in. With the standing one below, the only globals left: they name a
// context and keep nothing of their own.
EngineContext* current = nullptr;
// What a test of one part of the engine runs in when no engine does.
std::unique_ptr<EngineContext> standing;
}  // namespace

EngineContext::EngineContext()
    : mainQueue(std::make_unique<MainQueue>()),
      files(std::make_unique<Files>()),
      decodes(std::make_unique<DecodePool>()),
      captures(std::make_unique<CaptureWriter>()),
      readAhead(std::make_unique<ReadAhead>()),
      textures(std::make_unique<TextureCache>()),
      fonts(std::make_unique<Fonts>()),
      settings(std::make_unique<SettingsStore>("")),
      audio(std::make_unique<RecordingAudio>()),
      bridge(std::make_unique<Bridge>(*mainQueue)),
      director(std::make_unique<Director>(*mainQueue)) {}

EngineContext::~EngineContext() {
  // Torn down while it is still the current one, so a scene's last calls reach its own
  // audio, bridge and store.
  Director::reset();
  director.reset();
}

EngineContext& engineContext() {
  if (!current) {
    standing = std::make_unique<EngineContext>();
    current = standing.get();
  }
  return *current;
}

bool useEngineContext(EngineContext* context) {
  if (context && current && current != standing.get()) return false;
  if (current == standing.get()) standing.reset();
  current = context;
  return true;
}

}  // namespace stage
