// The process-wide audio backend.
#include "stage/audio/audio.h"

#include "stage/audio/recording_audio.h"
#include "stage/engine/engine_context.h"

namespace stage {

// Hands out the backend held by the engine context, creating a RecordingAudio when there is none,
// including after setAudio was given null.
Audio& audio() {
  auto& backend = engineContext().audio;
  if (!backend) backend = std::make_unique<RecordingAudio>();
  return *backend;
}

void setAudio(std::unique_ptr<Audio> backend) { engineContext().audio = std::move(backend); }

}  // namespace stage
