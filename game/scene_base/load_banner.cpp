// Banner-aware scaling.
#include "game/scene_base/load_banner.h"

#include "game/core/host_messages.h"
#include "game/core/settings_keys.h"
#include "stage/director/director.h"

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
  stage::View& view = stage::director().view();
  // The tiny margin keeps float rounding of the scale from losing a whole pixel.
  const int deviceHeight = static_cast<int>(static_cast<double>(view.scaleY()) * view.designSize().height + 1e-3);
  const int banner = read(keys::adData, 0);
  const float scale = deviceHeight > 0 ? 1.0f - static_cast<float>(banner) / static_cast<float>(deviceHeight) : 1.0f;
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
