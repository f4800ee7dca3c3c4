// Binding SDL_mixer once for the process.
#include "stage/audio/mixer_api.h"

#include <optional>

#include "stage/resource/late_library.h"

namespace stage {

namespace {

constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

struct Bound {
  std::optional<MixerApi> api;
  std::string error;
};

Bound bindMixer() {
  static LateLibrary library(kMixerLibrary);
  MixerApi api;
#define STAGE_MIXER_BIND(name) library.bind(api.name, "Mix_" #name);
  STAGE_MIXER_FUNCTIONS(STAGE_MIXER_BIND)
#undef STAGE_MIXER_BIND
  if (!library.error().empty()) return {std::nullopt, library.error()};
  return {api, ""};
}

}  // namespace

const MixerApi* mixerApi(std::string* why) {
  static const Bound bound = bindMixer();  // once, even with callers on several threads
  if (!bound.api && why) *why = bound.error;
  return bound.api ? &*bound.api : nullptr;
}

}  // namespace stage
