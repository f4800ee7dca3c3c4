// The stand-in audio: state kept until the real backend opens, then replayed into it.
#include "stage/audio/deferred_audio.h"

#include <algorithm>

namespace stage {

// Until a device is opened, calls only change the stored music state and the list of waiting
// effects; open replays these once, and later calls are forwarded. Callers get ids from nextId_ in
// both phases, and realIds_ translates them to the device's own, so an id handed out before open
// still works afterwards.
void DeferredAudio::open(std::unique_ptr<Audio> device) {
  // Only the first device counts; a null or a second one is ignored.
  if (real_ || !device) return;
  real_ = std::move(device);
  // Set before the music starts, so the track does not begin at another volume. If none was asked
  // for, the device keeps its own.
  if (volumeSet_) real_->setMusicVolume(musicVolume_);
  if (musicPlaying_) real_->playMusic(musicFile_, musicLoop_);
  // Effects asked for a frame ago start now, a frame late; a looping one would otherwise
  // never be heard.
  for (const auto& [id, e] : waiting_) {
    const unsigned real = real_->playEffect(e.file, e.loop, e.pitch, e.pan, e.gain);
    realIds_[id] = real;
    // playEffect has no option to start paused, so the pause follows directly.
    if (e.paused) real_->pauseEffect(real);
  }
  waiting_.clear();
}

void DeferredAudio::playMusic(const std::string& file, bool loop) {
  if (real_) return real_->playMusic(file, loop);
  musicFile_ = file;
  musicLoop_ = loop;
  musicPlaying_ = true;
}

void DeferredAudio::stopMusic() {
  if (real_) return real_->stopMusic();
  musicPlaying_ = false;
}

void DeferredAudio::setMusicVolume(float volume) {
  if (real_) return real_->setMusicVolume(volume);
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  volumeSet_ = true;
}

float DeferredAudio::musicVolume() const { return real_ ? real_->musicVolume() : musicVolume_; }
bool DeferredAudio::isMusicPlaying() const { return real_ ? real_->isMusicPlaying() : musicPlaying_; }

unsigned DeferredAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  const unsigned id = nextId_++;
  if (real_)
    realIds_[id] = real_->playEffect(file, loop, pitch, pan, gain);
  else
    waiting_[id] = {file, loop, pitch, pan, gain, false};
  return id;
}

unsigned DeferredAudio::realId(unsigned id) const {
  auto it = realIds_.find(id);
  // 0 can stand for an unknown id because real ids are greater than 0.
  return it == realIds_.end() ? 0 : it->second;
}

void DeferredAudio::pauseEffect(unsigned id) {
  if (!real_) {
    if (auto it = waiting_.find(id); it != waiting_.end()) it->second.paused = true;
    return;
  }
  if (const unsigned real = realId(id)) real_->pauseEffect(real);
}

void DeferredAudio::resumeEffect(unsigned id) {
  if (!real_) {
    if (auto it = waiting_.find(id); it != waiting_.end()) it->second.paused = false;
    return;
  }
  if (const unsigned real = realId(id)) real_->resumeEffect(real);
}

void DeferredAudio::stopEffect(unsigned id) {
  if (!real_) {
    // Forgotten before it was ever played, so open will not start it.
    waiting_.erase(id);
    return;
  }
  if (const unsigned real = realId(id)) real_->stopEffect(real);
  realIds_.erase(id);
}

void DeferredAudio::stopAllEffects() {
  if (!real_) {
    waiting_.clear();
    return;
  }
  real_->stopAllEffects();
  realIds_.clear();
}

}  // namespace stage
