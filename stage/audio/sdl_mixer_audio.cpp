// SDL_mixer playback. Effect ids map to a channel plus the id that last started there, so a
// stale id can never pause or stop a newer sound that reuses its channel.
#include "stage/audio/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "stage/audio/mixer_api.h"
#include "stage/resource/files.h"

namespace stage {

namespace {
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkBytes = 1024;
constexpr int kEffectChannels = 32;

int mixerVolume(float level) { return static_cast<int>(std::lround(std::clamp(level, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlMixerAudio::SdlMixerAudio(float masterVolume) : master_(std::clamp(masterVolume, 0.0f, 1.0f)) {
  std::string noMixer;
  mix_ = mixerApi(&noMixer);
  if (!mix_) {
    SDL_Log("audio: %s; playing silently", noMixer.c_str());
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SDL_Log("audio: no audio subsystem (%s); playing silently", SDL_GetError());
    return;
  }
  mix_->Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (mix_->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkBytes) != 0) {
    SDL_Log("audio: no audio device (%s); playing silently", Mix_GetError());
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // The mixer stamps a pause with SDL_GetTicks() and reads a stamp of 0 as "not paused": a
  // pause in the clock's first millisecond (the audio's opening may start that clock) would
  // leave the sound playing. So no sound plays before the clock has passed 0.
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  open_ = true;
  channelOwner_.assign(static_cast<std::size_t>(mix_->AllocateChannels(kEffectChannels)), 0);
  mix_->VolumeMusic(mixerVolume(musicVolume_ * master_));
}

SdlMixerAudio::~SdlMixerAudio() {
  if (!open_) return;
  mix_->HaltChannel(-1);
  mix_->HaltMusic();
  if (music_) mix_->FreeMusic(music_);
  for (auto& [path, loaded] : chunks_)
    if (loaded) mix_->FreeChunk(loaded);
  mix_->CloseAudio();
  mix_->Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::playMusic(const std::string& file, bool loop) {
  if (!open_) return;
  stopMusic();
  std::string path = files().resolve(file);
  if (path.empty()) {
    SDL_Log("audio: no music file %s", file.c_str());
    return;
  }
  music_ = mix_->LoadMUS(path.c_str());
  if (!music_) {
    SDL_Log("audio: cannot read music %s (%s)", path.c_str(), Mix_GetError());
    return;
  }
  mix_->VolumeMusic(mixerVolume(musicVolume_ * master_));
  mix_->PlayMusic(music_, loop ? -1 : 1);
}

void SdlMixerAudio::stopMusic() {
  if (!open_) return;
  mix_->HaltMusic();
  if (music_) mix_->FreeMusic(music_);
  music_ = nullptr;
}

void SdlMixerAudio::setMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (open_) mix_->VolumeMusic(mixerVolume(musicVolume_ * master_));
}

bool SdlMixerAudio::isMusicPlaying() const { return open_ && music_ && mix_->PlayingMusic() && !mix_->PausedMusic(); }

Mix_Chunk* SdlMixerAudio::chunk(const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* loaded = mix_->LoadWAV(path.c_str());
  if (!loaded) SDL_Log("audio: cannot read effect %s (%s)", path.c_str(), Mix_GetError());
  chunks_[path] = loaded;  // a failure is remembered too, so a bad file is not reread every tap
  return loaded;
}

unsigned SdlMixerAudio::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan, float gain) {
  // SDL_mixer has no resampling per channel, so the pitch is accepted and played as recorded.
  unsigned id = nextId_++;
  if (!open_) return id;
  std::string path = files().resolve(file);
  if (path.empty()) {
    SDL_Log("audio: no effect file %s", file.c_str());
    return id;
  }
  Mix_Chunk* sound = chunk(path);
  if (!sound) return id;
  int channel = mix_->PlayChannel(-1, sound, loop ? -1 : 0);
  if (channel < 0 || static_cast<std::size_t>(channel) >= channelOwner_.size()) return id;
  channelOwner_[static_cast<std::size_t>(channel)] = id;
  mix_->Volume(channel, mixerVolume(gain * master_));
  // Full volume on the near side, the far side fades out; centre (255, 255) also clears the
  // panning a previous sound left on this channel.
  float side = std::clamp(pan, -1.0f, 1.0f);
  mix_->SetPanning(channel, static_cast<Uint8>(std::lround(255 * (side > 0 ? 1 - side : 1.0f))),
                   static_cast<Uint8>(std::lround(255 * (side < 0 ? 1 + side : 1.0f))));
  return id;
}

int SdlMixerAudio::channelOf(unsigned id) const {
  if (!open_ || id == 0) return -1;
  auto it = std::find(channelOwner_.begin(), channelOwner_.end(), id);
  if (it == channelOwner_.end()) return -1;
  int channel = static_cast<int>(it - channelOwner_.begin());
  return mix_->Playing(channel) ? channel : -1;
}

void SdlMixerAudio::pauseEffect(unsigned id) {
  if (int channel = channelOf(id); channel >= 0) mix_->Pause(channel);
}

void SdlMixerAudio::resumeEffect(unsigned id) {
  if (int channel = channelOf(id); channel >= 0) mix_->Resume(channel);
}

void SdlMixerAudio::stopEffect(unsigned id) {
  if (int channel = channelOf(id); channel >= 0) {
    mix_->HaltChannel(channel);
    channelOwner_[static_cast<std::size_t>(channel)] = 0;
  }
}

void SdlMixerAudio::stopAllEffects() {
  if (!open_) return;
  mix_->HaltChannel(-1);
  std::fill(channelOwner_.begin(), channelOwner_.end(), 0u);
}

bool SdlMixerAudio::isEffectPlaying(unsigned id) const {
  int channel = channelOf(id);
  return channel >= 0 && !mix_->Paused(channel);
}

}  // namespace stage
