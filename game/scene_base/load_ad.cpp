// Interstitial requests and the shared creation and leaving steps.
#include "game/scene_base/load_ad.h"

#include "game/core/host_messages.h"
#include "stage/director/director.h"
#include "stage/resource/texture_cache.h"

namespace tutu {

void loadAd::loadInterAd(stage::Node* /*layer*/, stage::Menu* /*menu*/) {
  // The layer and menu are where a phone's host would put back what the advert covered;
  // this host side needs neither.
  showAd();
}

void loadAd::showAd() {
  // No host callbacks are registered under a group here, so there is nothing to drop.
  SendMessageWithParams(messages::loadAdMobInterstitial, {{messages::bundleid, messages::loadADMob}});
}

void loadAd::standardSetup(Setup setup) {
  stage::textures().clear();
  if (setup.touchListener) registerTouchListener();
  if (setup.fitUnderBanner) setSceneScale(this);
}

void loadAd::startCollectingData(const std::function<void()>& collectData, float interval) {
  collectData();
  schedule([collectData](float) { collectData(); }, kCollectDataKey, interval);
}

void loadAd::leaveTo(const std::function<std::unique_ptr<stage::Scene>()>& makeNext, Leaving how) {
  stage::director().eventDispatcher().removeAllEventListeners();
  // Every node's, not only the layer's: a sequence on a tool or on the dancer would go on
  // playing its sounds during the fade, and a voice could be heard in the next scene.
  stopAllActionsInTree();
  stopAllEffect();
  if (how.interstitial) loadInterAd(this);
  if (how.sound) playEffect(how.sound);
  runScene(makeNext());
}

}  // namespace tutu
