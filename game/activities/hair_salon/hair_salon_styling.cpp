// The styling half of the salon: the style bar opens a catalogue, and a tapped style flies
// from the finger onto the dancer's head.
#include "game/activities/hair_salon/game_play_scene_hair_salon.h"
#include "game/scene_base/steps.h"
#include "stage/node/sprite.h"
#include "stage/particle/particle_system.h"

namespace tutu {

using namespace hair_salon;

namespace {
constexpr int kStyleBarRestFrame = 50;
}  // namespace

void GamePlaySceneHairSalon::openCatalogue(const Catalogue& catalogue) {
  playEffect(hair_salon_assets::buttonSound);
  styleBarTimeline_.gotoFrameAndPause(kStyleBarRestFrame);
  salonTimeline_.play(catalogue.comes, false);
}

void GamePlaySceneHairSalon::chooseStyle(const Catalogue& catalogue, int style, stage::Vec2 p) {
  using namespace stage;
  playEffect(hair_salon_assets::buttonSound);
  // Nothing else answers while the picture flies.
  disableSceneTouch();
  selecHair_->setPosition(p);
  styleIndex_ = style - 1;
  // The pictures are read when the steps run: two icons under one finger both fly, and the
  // style tapped last is the one she ends up wearing.
  Steps steps;
  call(steps, [this, &catalogue] {
    selecHair_->setPicture(hair_salon_assets::stylePicture(catalogue.number, styleIndex_ + 1));
    selecHair_->setVisible(true);
    selecHair_->runAction(MoveTo::create(kFlightSeconds, kHeadAt));
    selecHair_->runAction(ScaleTo::create(kFlightSeconds, kFlightScale));
  });
  wait(steps, kFlightSeconds);
  call(steps, [this, &catalogue] {
    selecHair_->setVisible(false);
    putStyleOn(catalogue);
    selecHair_->runAction(ScaleTo::create(kLandSeconds, kLandedScale));
    effect("shineStars")->start();
    playEffect(hair_salon_assets::styleChosen);
    playEffect(catalogue.expression);
    enableSceneTouch();
    react(catalogue.girlReacts, catalogue.girlMReacts, true);
    playEffect(hair_salon_assets::expression2);
  });
  wait(steps, kReactionSeconds);
  call(steps, [this] { react("see", "see", true); });
  selecHair_->runAction(sequence(std::move(steps)));
}

void GamePlaySceneHairSalon::putStyleOn(const Catalogue& catalogue) {
  colorHair_->setVisible(true);
  colorHairBack_->setVisible(true);
  girl2_.hair->getChildByName("hairNew1")->setVisible(false);
  girlM2_.hair->getChildByName("hairNew1")->setVisible(false);
  colorHair_->setPicture(hair_salon_assets::stylePicture(catalogue.number, styleIndex_ + 1));
  colorHairBack_->setPicture(hair_salon_assets::styleBackPicture(catalogue.number, styleIndex_ + 1));
}

}  // namespace tutu
