// SDL_mixer linked into the program: a browser loads no libraries at run time, and the whole
// program arrives in one download anyway.
#include "stage/audio/mixer_api.h"

namespace stage {

const MixerApi* mixerApi(std::string*) {
  static const MixerApi api = [] {
    MixerApi bound;
#define TUTU_MIXER_LINK(name) bound.name = &::Mix_##name;
    STAGE_MIXER_FUNCTIONS(TUTU_MIXER_LINK)
#undef TUTU_MIXER_LINK
    return bound;
  }();
  return &api;
}

}  // namespace stage
