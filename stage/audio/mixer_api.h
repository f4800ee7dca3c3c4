// SDL_mixer's functions, the library opened with the sound device after the first frame
// rather than at start-up: it and the codecs it pulls in slow the launch down.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace stage {

// Every SDL_mixer function the audio calls, named without the "Mix_" prefix.
// clang-format off
#define STAGE_MIXER_FUNCTIONS(X)                                                        \
  X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(AllocateChannels)                        \
  X(LoadMUS) X(FreeMusic) X(PlayMusic) X(HaltMusic) X(VolumeMusic) X(PlayingMusic)      \
  X(PausedMusic) X(LoadWAV) X(FreeChunk) X(PlayChannel) X(Volume) X(SetPanning)         \
  X(HaltChannel) X(Pause) X(Resume) X(Playing) X(Paused)
// clang-format on

struct MixerApi {
// `name` is a member name here, which parentheses would break.
#define STAGE_MIXER_SLOT(name) decltype(&::Mix_##name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
  STAGE_MIXER_FUNCTIONS(STAGE_MIXER_SLOT)
#undef STAGE_MIXER_SLOT
};

// SDL_mixer, opened on the first call; null when it cannot be, with `why` set.
const MixerApi* mixerApi(std::string* why = nullptr);

}  // namespace stage
