// The first base of every scene: fitting the scene under the banner advertisement.
#pragma once

#include "stage/node/node.h"

namespace tutu {

class loadBanner : public stage::Layer {
 public:
  using stage::Node::setScale;

  // The engine layer's own set-up; a scene whose init fails is not created.
  virtual bool init() { return true; }

  // With a known banner height: "showAd" and squeeze the layer vertically, anchored at the
  // bottom left, leaving the banner's strip free at the top. Without one: a banner request
  // if banners are allowed, else nothing.
  void setSceneScale(stage::Node* layer);
  // Fits at once when the height is known; otherwise asks for the banner whatever is allowed.
  void loadBannerAd(stage::Node* layer);
  // The banner request.
  void setScale();
  void stretchBack(stage::Node* layer);

  stage::Node* bannerTarget() const { return bannerTarget_; }

 private:
  stage::Node* bannerTarget_ = nullptr;
};

}  // namespace tutu
