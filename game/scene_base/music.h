// The sound manager every scene carries: background music, effects, and the sound button
// that switches the music on and off for good.
#pragma once

#include <string>

#include "stage/base/geometry.h"

namespace stage {
class Node;
class Menu;
class MenuItemImage;
}  // namespace stage

namespace tutu {

namespace pictures {
inline constexpr const char* soundOn = "soundOn.png";
inline constexpr const char* soundOff = "soundOff.png";
}  // namespace pictures

class Music {
 public:
  // Takes the music flag as it is stored now; the volume follows it.
  Music();
  virtual ~Music() = default;
  Music(const Music&) = delete;
  Music& operator=(const Music&) = delete;

  // Only while music is on: a scene entered with music off starts no track.
  void playbackGroundMusic(const std::string& file);
  void stopbackGroundMusic();
  // Effects play whether music is on or not, at full gain.
  unsigned playEffect(const std::string& file, bool loop = false);
  void stopAllEffect();
  // Waits on the layer, then plays once.
  void playEffectWithDelay(const std::string& file, float delay, stage::Node* layer);
  void pauseEffect(unsigned id);
  void resumeEffect(unsigned id);
  void stopEffect(unsigned id);
  void setbackGroundMusicVolume(float volume);
  bool isBackGroundMusicPlaying() const;

  // A one-item menu at (0, 0) on the layer, z-order 2, holding the button at the position.
  void addSoundButton(stage::Vec2 position, stage::Node* layer);
  void addSoundButton(float x, float y, stage::Node* layer) { addSoundButton({x, y}, layer); }
  void toggleSound();
  void showSoundBtn();
  void hideSoundBtn();

  bool isMusicOn() const { return musicOn_; }
  stage::MenuItemImage* soundButton() const { return soundButton_; }
  stage::Menu* soundMenu() const { return buttonMenu_; }

 private:
  bool musicOn_ = false;
  stage::MenuItemImage* soundButton_ = nullptr;
  stage::Menu* buttonMenu_ = nullptr;
};

}  // namespace tutu
