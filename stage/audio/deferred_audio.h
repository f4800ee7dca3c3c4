// Audio that stands in until the real backend opens: opening a sound device can take a
// tenth of a second, so the game draws its first frame first and hands the real backend
// over right after. What was asked before then (the music, effects still sounding, the
// volume) is replayed into it, so nothing audible changes.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "stage/audio/audio.h"

namespace stage {

class DeferredAudio : public Audio {
 public:
  // Replays the state so far into `device` and passes every later call on to it.
  void open(std::unique_ptr<Audio> device);
  bool isOpen() const { return real_ != nullptr; }

  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;
  float musicVolume() const override;
  bool isMusicPlaying() const override;

  // Ids are our own and stay valid across the opening.
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                      float gain = 1.0f) override;
  void pauseEffect(unsigned id) override;
  void resumeEffect(unsigned id) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;

 private:
  struct Effect {
    std::string file;
    bool loop;
    float pitch, pan, gain;
    bool paused;
  };
  unsigned realId(unsigned id) const;

  std::unique_ptr<Audio> real_;
  std::string musicFile_;
  bool musicLoop_ = false;
  bool musicPlaying_ = false;
  float musicVolume_ = 1.0f;
  bool volumeSet_ = false;
  unsigned nextId_ = 1;
  std::map<unsigned, Effect> waiting_;    // asked before the opening, not stopped
  std::map<unsigned, unsigned> realIds_;  // ours -> the real backend's
};

}  // namespace stage
