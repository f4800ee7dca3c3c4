// The policy scene: an empty black screen for 0.4 s that resets the per-run settings.
#include "game/front/policy.h"

#include "game/front/splash.h"
#include "protocol/settings_keys.h"
#include "stage/action/actions.h"
#include "stage/action/composite.h"
#include "stage/resource/texture_cache.h"

namespace tutu {

bool Policy::init() {
  if (!loadAd::init()) return false;
  setName("Policy");
  stage::textures().clear();
  // In this order: the host side may read them as they are written.
  write(keys::scaleY, false);
  write(keys::adData, 0);
  write(keys::soundState, true);
  write(keys::effectState, true);
  write(keys::firstStart, true);
  write(keys::touchState, true);
  write(keys::bannerAllowed, false);
  write(keys::useCase, 2);
  write(keys::load, 5);
  write(keys::show, 1);
  return true;
}

void Policy::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  runAction(stage::Sequence::create(stage::DelayTime::create(kHandOverSeconds),
                                    stage::CallFunc::create([this] { runScene(Splash::createScene()); })));
}

}  // namespace tutu
