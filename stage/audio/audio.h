// The game's sound: one background music track and any number of effects, each effect
// play addressed by its own id.
#pragma once

#include <memory>
#include <string>

namespace stage {

class Audio {
 public:
  virtual ~Audio() = default;

  // `file` is an asset name, resolved through files(). Starting music replaces the current track.
  virtual void playMusic(const std::string& file, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void setMusicVolume(float volume) = 0;  // 0..1
  virtual float musicVolume() const = 0;
  virtual bool isMusicPlaying() const = 0;

  // Returns an id > 0 even when nothing can play (missing file, no device), so callers never
  // need a special case. pitch 1 = as recorded, pan -1 (left) .. 1 (right), gain 0..1.
  virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                              float gain = 1.0f) = 0;
  // An id whose sound has ended, or whose channel went to a newer sound, is ignored.
  virtual void pauseEffect(unsigned id) = 0;
  virtual void resumeEffect(unsigned id) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void stopAllEffects() = 0;
};

// The process's audio; a RecordingAudio until the app or a test puts another in place.
Audio& audio();
void setAudio(std::unique_ptr<Audio> backend);

}  // namespace stage
