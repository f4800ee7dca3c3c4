// The hub's exit object: it shows nothing and takes no input; creating it fits the hub
// under the banner once more.
#pragma once

#include <memory>

#include "game/scene_base/load_ad.h"

namespace tutu {

class exitMenu : public loadAd {
 public:
  // `menu` may be null (the hub passes none); `layer` is the scene it belongs to.
  static std::unique_ptr<exitMenu> createExitMenu(stage::Menu* menu, stage::Node* layer);

  bool wasOnMain() const { return onMain_; }
  bool exitImageReady() const { return exitImageReady_; }

 private:
  bool initWith(stage::Menu* menu, stage::Node* layer);

  stage::Node* layer_ = nullptr;
  bool onMain_ = false;
  bool exitImageReady_ = false;
};

}  // namespace tutu
