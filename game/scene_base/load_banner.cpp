// Banner-aware scaling.
#include "game/scene_base/load_banner.h"

#include "game/core/host_messages.h"
#include "protocol/settings_keys.h"

namespace tutu {

void loadBanner::setSceneScale(stage::Node* layer) {
  if (!read(keys::scaleY, false)) {
    if (read(keys::bannerAllowed, false)) {
      bannerTarget_ = layer;
      setScale();
    }
    return;
  }
  SendMessageWithParams(messages::showAd);
  const int screen = deviceHeight();
  // A height stored before it was checked (an older settings file) squeezes nothing.
  const int banner = isBannerHeight(read(keys::adData, 0), screen) ? read(keys::adData, 0) : 0;
  const float scale = screen > 0 ? 1.0f - static_cast<float>(banner) / static_cast<float>(screen) : 1.0f;
  layer->setAnchorPoint({0, 0});
  layer->setScaleY(scale);
}

void loadBanner::loadBannerAd(stage::Node* layer) {
  if (read(keys::scaleY, false)) return setSceneScale(layer);
  bannerTarget_ = layer;
  setScale();
}

void loadBanner::setScale() {
  // No host callbacks are registered under a group here, so there is nothing to drop.
  SendMessageWithParams(messages::loadAdMobBanner, {{messages::bundleid, messages::loadADMob}});
}

void loadBanner::stretchBack(stage::Node* layer) { layer->setScaleY(1); }

}  // namespace tutu
