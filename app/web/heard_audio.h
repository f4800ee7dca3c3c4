// The game's sound on its way to the browser's, with the files it asked for kept for the
// browser test, which cannot listen: it reads them as the headless run's trace tells them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "stage/audio/audio.h"

namespace tutu::app::web {

// The files music and effects played from since the last call, oldest first, below the asset
// root ("lang/de/sounds/welcome.mp3": the language a voice spoke in shows); only the latest
// few are kept, so a long game holds no growing list.
std::vector<std::string> takeHeardFiles();

class HeardAudio : public stage::Audio {
 public:
  explicit HeardAudio(std::unique_ptr<stage::Audio> inner);

  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override { inner_->stopMusic(); }
  void setMusicVolume(float volume) override { inner_->setMusicVolume(volume); }
  float musicVolume() const override { return inner_->musicVolume(); }
  bool isMusicPlaying() const override { return inner_->isMusicPlaying(); }
  unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
  void pauseEffect(unsigned id) override { inner_->pauseEffect(id); }
  void resumeEffect(unsigned id) override { inner_->resumeEffect(id); }
  void stopEffect(unsigned id) override { inner_->stopEffect(id); }
  void stopAllEffects() override { inner_->stopAllEffects(); }

 private:
  std::unique_ptr<stage::Audio> inner_;
};

}  // namespace tutu::app::web
