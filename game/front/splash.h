// The loading screen: resets the promotion state and fills a bar in about 6.6 s (never ahead of
// the assets still arriving, where they arrive while the game runs), then opens the main menu.
#pragma once

#include <array>
#include <memory>

#include "game/scene_base/load_ad.h"

namespace stage {
class LoadingBar;
class ParticleSystem;
}  // namespace stage

namespace tutu {

namespace splash {
inline constexpr const char* loadingLayout = "loadingSc.csb";
inline constexpr const char* titleParticles = "Adloading/title.plist";
}  // namespace splash
inline constexpr std::array kSplashAssets = {splash::loadingLayout, splash::titleParticles};

class Splash : public loadAd {
 public:
  static std::unique_ptr<stage::Scene> createScene() { return createSceneWith<Splash>(); }
  static std::unique_ptr<Splash> create() { return createLayer<Splash>(); }

  bool init() override;
  void showLoading();
  // One step of the bar; the next one follows 0.1 s later, until the bar is full.
  void makeLoad();

  static constexpr float kStep = 1.5f;
  static constexpr double kStepSeconds = 0.1;

  stage::LoadingBar* progressBar() const { return progressBar_; }

 private:
  stage::Node* loadingLayout_ = nullptr;
  stage::LoadingBar* progressBar_ = nullptr;
  stage::ParticleSystem* titleParticles_ = nullptr;
  // The count itself, so a splash without its bar still reaches the main menu.
  float percent_ = 0;
};

}  // namespace tutu
