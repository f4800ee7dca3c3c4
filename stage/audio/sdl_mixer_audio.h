// Audio through SDL_mixer: music streamed from MP3/OGG, effects decoded once and played on
// mixer channels. Without the library or an audio device it stays silent but keeps the same
// contract.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "stage/audio/audio.h"

namespace stage {

struct MixerApi;

class SdlMixerAudio : public Audio {
 public:
  // `masterVolume` scales everything; --mute passes 0.
  explicit SdlMixerAudio(float masterVolume = 1.0f);
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;
  float musicVolume() const override { return musicVolume_; }
  bool isMusicPlaying() const override;

  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                      float gain = 1.0f) override;
  void pauseEffect(unsigned id) override;
  void resumeEffect(unsigned id) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;

  // Whether the mixer opened an output device; false means every call is silent.
  bool hasDevice() const { return open_; }
  // Whether the effect is still sounding on its channel (not paused, not ended, not replaced).
  bool isEffectPlaying(unsigned id) const;

 private:
  Mix_Chunk* chunk(const std::string& path);
  // The channel still playing effect `id`, or -1.
  int channelOf(unsigned id) const;

  const MixerApi* mix_ = nullptr;  // null without the library
  bool open_ = false;
  float master_;
  float musicVolume_ = 1.0f;
  Mix_Music* music_ = nullptr;
  std::map<std::string, Mix_Chunk*> chunks_;  // by resolved path; null = failed to load
  // Which effect id last started on each channel: an older id no longer owns the channel.
  std::vector<unsigned> channelOwner_;
  unsigned nextId_ = 1;
};

}  // namespace stage
