// The first scene of every run: writes the launch defaults and hands over to the splash.
#pragma once

#include <memory>

#include "game/scene_base/load_ad.h"

namespace tutu {

class Policy : public loadAd {
 public:
  static std::unique_ptr<stage::Scene> createScene() { return createSceneWith<Policy>(); }
  static std::unique_ptr<Policy> create() { return createLayer<Policy>(); }

  bool init() override;
  void onEnterTransitionDidFinish() override;

  static constexpr double kHandOverSeconds = 0.4;
};

}  // namespace tutu
