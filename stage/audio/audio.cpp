// The process-wide audio backend.
#include "stage/audio/audio.h"

#include "stage/audio/recording_audio.h"

namespace stage {

namespace {
std::unique_ptr<Audio>& instance() {
  static std::unique_ptr<Audio> backend;
  return backend;
}
}  // namespace

Audio& audio() {
  auto& backend = instance();
  if (!backend) backend = std::make_unique<RecordingAudio>();
  return *backend;
}

void setAudio(std::unique_ptr<Audio> backend) { instance() = std::move(backend); }

}  // namespace stage
