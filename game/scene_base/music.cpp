// Music, effects and the sound button.
#include "game/scene_base/music.h"

#include "protocol/settings_keys.h"
#include "stage/action/actions.h"
#include "stage/action/composite.h"
#include "stage/audio/audio.h"
#include "stage/ui/menu.h"

namespace tutu {

// Plays music and effects through the shared audio engine and runs the button that switches music
// on and off. The stored flag is read once, here, and counts as off when absent; from then on
// musicOn_ is the working copy, and toggleSound updates both. Switching changes the volume and
// does not start or stop a track. Until addSoundButton has succeeded, toggling, showing and hiding
// the button do nothing.
Music::Music() : musicOn_(read(keys::soundState, false)) { stage::audio().setMusicVolume(musicOn_ ? 1.0f : 0.0f); }

void Music::playbackGroundMusic(const std::string& file) {
  if (musicOn_) stage::audio().playMusic(file, true);
}

void Music::stopbackGroundMusic() {
  if (musicOn_) stage::audio().stopMusic();
}

unsigned Music::playEffect(const std::string& file, bool loop) {
  return stage::audio().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void Music::stopAllEffect() { stage::audio().stopAllEffects(); }

void Music::playEffectWithDelay(const std::string& file, float delay, stage::Node* layer) {
  // The wait is an action of the layer, so stopping the layer's actions also cancels the sound.
  // The callback uses this object, which must still exist when the delay ends.
  layer->runAction(stage::Sequence::create(stage::DelayTime::create(delay),
                                           stage::CallFunc::create([this, file] { playEffect(file); })));
}

void Music::pauseEffect(unsigned id) { stage::audio().pauseEffect(id); }
void Music::resumeEffect(unsigned id) { stage::audio().resumeEffect(id); }
void Music::stopEffect(unsigned id) { stage::audio().stopEffect(id); }
void Music::setbackGroundMusicVolume(float volume) { stage::audio().setMusicVolume(volume); }
bool Music::isBackGroundMusicPlaying() const { return stage::audio().isMusicPlaying(); }

void Music::addSoundButton(stage::Vec2 position, stage::Node* layer) {
  const char* picture = musicOn_ ? pictures::soundOn : pictures::soundOff;
  auto item = stage::MenuItemImage::create(picture, picture, [this](stage::MenuItemImage* pressed) {
    // After a second addSoundButton call only the newest button passes this test.
    if (pressed == soundButton_) toggleSound();
  });
  if (!item) return;  // its picture is missing (and reported): the scene plays on without it
  item->setName("soundButton");
  item->setPosition(position);
  auto menu = stage::Menu::create();
  menu->setPosition(0, 0);
  // The menu owns the item and the layer owns the menu; the two members merely point at them.
  soundButton_ = menu->addItem(std::move(item));
  buttonMenu_ = layer->add(std::move(menu), 2);
}

void Music::toggleSound() {
  if (!soundButton_) return;
  const bool gateOpen = read(keys::touchState, true);
  soundButton_->runAction(stage::Sequence::create(stage::EaseCubicInOut::create(stage::ScaleTo::create(0.2, 0.8f)),
                                                  stage::EaseCubicInOut::create(stage::ScaleTo::create(0.2, 1.0f))));
  // With touches disabled the button still shrinks to 0.8 and grows back, but the music state
  // stays as it was.
  if (!gateOpen) return;
  // Flag, setting, volume and both pictures change together: from on, this stores false, sets
  // volume 0 and shows soundOff.png.
  musicOn_ = !musicOn_;
  write(keys::soundState, musicOn_);
  stage::audio().setMusicVolume(musicOn_ ? 1.0f : 0.0f);
  const char* picture = musicOn_ ? pictures::soundOn : pictures::soundOff;
  soundButton_->setNormalImage(picture);
  soundButton_->setPressedImage(picture);
}

void Music::showSoundBtn() {
  if (!buttonMenu_) return;
  buttonMenu_->setVisible(true);
  buttonMenu_->setEnabled(true);
}

void Music::hideSoundBtn() {
  if (!buttonMenu_) return;
  buttonMenu_->setVisible(false);
  buttonMenu_->setEnabled(false);
}

}  // namespace tutu
