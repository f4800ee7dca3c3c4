// Audio that plays nothing and remembers every call with its game time: the backend of tests
// and headless runs, and the source of the trace's sound events.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "stage/audio/audio.h"

namespace stage {

class RecordingAudio : public Audio {
 public:
  struct Record {
    double time;       // director().elapsed() at the call
    std::string kind;  // "playMusic", "stopMusic", "musicVolume", "playEffect", "pauseEffect",
                       // "resumeEffect", "stopEffect", "stopAllEffects"
    std::string file;  // asset name as the game gave it (effect calls by id: the effect's file)
    bool loop;
    float value;  // music volume for "musicVolume", gain for "playEffect", else 0
    unsigned id;  // effect id, 0 for music calls
  };
  enum class EffectState { Unknown, Playing, Paused, Stopped };

  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;
  float musicVolume() const override { return musicVolume_; }
  bool isMusicPlaying() const override { return musicPlaying_; }

  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                      float gain = 1.0f) override;
  void pauseEffect(unsigned id) override;
  void resumeEffect(unsigned id) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;

  const std::vector<Record>& records() const { return records_; }
  // Only the records of one kind, in call order.
  std::vector<Record> recordsOf(const std::string& kind) const;
  void clearRecords() { records_.clear(); }
  // Heard of every call as it is recorded (the headless trace prints sound events).
  void setObserver(std::function<void(const Record&)> observer) { observer_ = std::move(observer); }

  const std::string& musicFile() const { return musicFile_; }
  bool musicLoops() const { return musicLoop_; }
  // Recorded effects have no length: an effect plays until it is stopped.
  EffectState effectState(unsigned id) const;
  std::string effectFile(unsigned id) const;
  std::vector<unsigned> playingEffects() const;
  std::vector<unsigned> pausedEffects() const;

 private:
  struct Effect {
    std::string file;
    bool loop;
    EffectState state;
  };
  void record(std::string kind, std::string file, bool loop, float value, unsigned id);
  std::vector<unsigned> effectsIn(EffectState state) const;

  std::vector<Record> records_;
  std::function<void(const Record&)> observer_;
  std::string musicFile_;
  bool musicLoop_ = false;
  bool musicPlaying_ = false;
  float musicVolume_ = 1.0f;
  unsigned nextId_ = 1;
  std::map<unsigned, Effect> effects_;
};

}  // namespace stage
