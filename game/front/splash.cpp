// The splash scene.
#include "game/front/splash.h"

#include "game/core/settings_keys.h"
#include "game/front/main_menu.h"
#include "stage/action/actions.h"
#include "stage/action/composite.h"
#include "stage/director/director.h"
#include "stage/layout/layout_reader.h"
#include "stage/particle/particle_system.h"
#include "stage/resource/texture_cache.h"
#include "stage/ui/loading_bar.h"

namespace tutu {

bool Splash::init() {
  if (!loadAd::init()) return false;
  setName("Splash");
  stage::textures().clear();
  for (StringKey key : {keys::rulesMetaResponce, keys::rulesExitMetaResponce, keys::exitImagePath,
                        keys::adImagePath, keys::newImagePath})
    write(key, keys::kNull);
  write(keys::laodingImages, true);
  for (BoolKey key : {keys::downloadAdImageComplete, keys::downloadExitImageComplete,
                      keys::downloadThumbImageComplete})
    write(key, false);
  showLoading();
  return true;
}

void Splash::showLoading() {
  disableSceneTouch();
  setSceneScale(this);
  loadingLayout_ = add(stage::loadLayout(splash::loadingLayout), 20);
  progressBar_ = dynamic_cast<stage::LoadingBar*>(loadingLayout_->findDescendant("LoadingBar_0"));
  auto title = stage::ParticleSystem::create(splash::titleParticles);
  title->setPosition(480, 426);
  titleParticles_ = loadingLayout_->add(std::move(title), 2);
  titleParticles_->start();
  makeLoad();
}

void Splash::makeLoad() {
  progressBar_->setPercent(progressBar_->percent() + kStep);
  if (progressBar_->percent() == 100) {
    enableSceneTouch();
    stage::director().eventDispatcher().removeAllEventListeners();
    runScene(MainMenu::createScene());
    return;
  }
  runAction(stage::Sequence::create(stage::DelayTime::create(kStepSeconds),
                                    stage::CallFunc::create([this] { makeLoad(); })));
}

}  // namespace tutu
