// The splash scene.
#include "game/front/splash.h"

#include <algorithm>

#include "game/scene_base/routes.h"
#include "protocol/settings_keys.h"
#include "stage/action/actions.h"
#include "stage/action/composite.h"
#include "stage/director/director.h"
#include "stage/layout/layout_reader.h"
#include "stage/particle/particle_system.h"
#include "stage/resource/files.h"
#include "stage/resource/texture_cache.h"
#include "stage/ui/loading_bar.h"

namespace tutu {

bool Splash::init() {
  if (!loadAd::init()) return false;
  setName("Splash");
  stage::textures().clear();
  for (StringKey key : {keys::rulesMetaResponce, keys::rulesExitMetaResponce, keys::exitImagePath, keys::adImagePath,
                        keys::newImagePath})
    write(key, keys::kNull);
  write(keys::laodingImages, true);
  for (BoolKey key : {keys::downloadAdImageComplete, keys::downloadExitImageComplete, keys::downloadThumbImageComplete})
    write(key, false);
  showLoading();
  return true;
}

void Splash::showLoading() {
  disableSceneTouch();
  setSceneScale(this);
  // A missing file has been reported; the splash still counts its way to the main menu.
  if (auto layout = stage::loadLayout(splash::loadingLayout)) loadingLayout_ = add(std::move(layout), 20);
  if (loadingLayout_) progressBar_ = dynamic_cast<stage::LoadingBar*>(loadingLayout_->findDescendant("LoadingBar_0"));
  if (progressBar_) percent_ = progressBar_->percent();
  if (auto title = stage::ParticleSystem::create(splash::titleParticles)) {
    title->setPosition(480, 426);
    titleParticles_ = (loadingLayout_ ? loadingLayout_ : this)->add(std::move(title), 2);
    titleParticles_->start();
  }
  makeLoad();
}

void Splash::makeLoad() {
  // Where the assets still arrive (the browser), the bar never runs ahead of them, and the
  // menu opens only once they are all here.
  const float arrived = std::clamp(stage::files().arrived(), 0.0f, 1.0f);
  percent_ = std::max(percent_, std::min(percent_ + kStep, 100.0f * arrived));
  if (progressBar_) progressBar_->setPercent(percent_);
  if (percent_ >= 100) {
    enableSceneTouch();
    stage::director().eventDispatcher().removeAllEventListeners();
    runScene(newScene(SceneId::MainMenu));
    return;
  }
  runAction(
      stage::Sequence::create(stage::DelayTime::create(kStepSeconds), stage::CallFunc::create([this] { makeLoad(); })));
}

}  // namespace tutu
