// The recording audio backend: a log of calls plus the state they leave behind.
#include "stage/audio/recording_audio.h"

#include <algorithm>

#include "stage/director/director.h"

namespace stage {

// Plays nothing: a call first updates the state it leaves behind, then goes through record(),
// which stamps it with the director's time, appends it to the log and shows the stored entry to
// the observer. An observer that queries the object therefore already sees the effect of the call
// it is told about. The reference it receives lasts only until the log grows or is cleared. State
// queries never read the log, so clearing it does not change their answers.
void RecordingAudio::record(std::string kind, std::string file, bool loop, float value, unsigned id) {
  records_.push_back({director().elapsed(), std::move(kind), std::move(file), loop, value, id});
  if (observer_) observer_(records_.back());
}

void RecordingAudio::playMusic(const std::string& file, bool loop) {
  musicFile_ = file;
  musicLoop_ = loop;
  musicPlaying_ = true;
  record("playMusic", file, loop, musicVolume_, 0);
}

void RecordingAudio::stopMusic() {
  musicPlaying_ = false;
  // musicFile_ outlives the stop, so the record can still name the music; a stop with nothing
  // playing is logged as well.
  record("stopMusic", musicFile_, musicLoop_, 0, 0);
}

void RecordingAudio::setMusicVolume(float volume) {
  // The log gets the clamped value: a request for 1.5 is stored and recorded as 1.
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  record("musicVolume", musicFile_, musicLoop_, musicVolume_, 0);
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float /*pitch*/, float /*pan*/, float gain) {
  // Ids start at 1, which leaves 0 for records that concern no single effect.
  unsigned id = nextId_++;
  effects_[id] = {file, loop, EffectState::Playing};
  record("playEffect", file, loop, gain, id);
  return id;
}

void RecordingAudio::pauseEffect(unsigned id) {
  auto it = effects_.find(id);
  // A stopped effect stays stopped, and an unknown id changes nothing, yet both calls are logged,
  // the unknown one with an empty file name.
  if (it != effects_.end() && it->second.state == EffectState::Playing) it->second.state = EffectState::Paused;
  record("pauseEffect", effectFile(id), it != effects_.end() && it->second.loop, 0, id);
}

void RecordingAudio::resumeEffect(unsigned id) {
  auto it = effects_.find(id);
  if (it != effects_.end() && it->second.state == EffectState::Paused) it->second.state = EffectState::Playing;
  record("resumeEffect", effectFile(id), it != effects_.end() && it->second.loop, 0, id);
}

void RecordingAudio::stopEffect(unsigned id) {
  auto it = effects_.find(id);
  if (it != effects_.end()) it->second.state = EffectState::Stopped;
  record("stopEffect", effectFile(id), it != effects_.end() && it->second.loop, 0, id);
}

void RecordingAudio::stopAllEffects() {
  // Entries are kept, so old ids answer Stopped rather than Unknown.
  for (auto& [id, effect] : effects_) effect.state = EffectState::Stopped;
  record("stopAllEffects", "", false, 0, 0);
}

std::vector<RecordingAudio::Record> RecordingAudio::recordsOf(const std::string& kind) const {
  std::vector<Record> out;
  std::copy_if(records_.begin(), records_.end(), std::back_inserter(out),
               [&](const Record& r) { return r.kind == kind; });
  return out;
}

RecordingAudio::EffectState RecordingAudio::effectState(unsigned id) const {
  auto it = effects_.find(id);
  return it == effects_.end() ? EffectState::Unknown : it->second.state;
}

std::string RecordingAudio::effectFile(unsigned id) const {
  auto it = effects_.find(id);
  return it == effects_.end() ? std::string() : it->second.file;
}

std::vector<unsigned> RecordingAudio::effectsIn(EffectState state) const {
  std::vector<unsigned> ids;
  // The map is ordered by id, so the result is too.
  for (const auto& [id, effect] : effects_)
    if (effect.state == state) ids.push_back(id);
  return ids;
}

std::vector<unsigned> RecordingAudio::playingEffects() const { return effectsIn(EffectState::Playing); }
std::vector<unsigned> RecordingAudio::pausedEffects() const { return effectsIn(EffectState::Paused); }

}  // namespace stage
