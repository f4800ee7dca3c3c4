// The last base of every scene: the interstitial request, the sound manager, and the
// common skeleton (creation, the standard set-up, the leaving steps).
#pragma once

#include <functional>
#include <memory>

#include "game/scene_base/animations.h"
#include "game/scene_base/music.h"
#include "stage/node/node.h"

namespace stage {
class Menu;
}

namespace tutu {

class loadAd : public Animations, public Music {
 public:
  // Asks the host for an interstitial.
  void loadInterAd(stage::Node* layer, stage::Menu* menu = nullptr);
  void showAd();

 protected:
  // The creation steps every scene shares: empty the texture cache, register the touch
  // listener and (unless the scene fits itself later) fit the layer under the banner.
  struct Setup {
    bool touchListener = true;
    bool fitUnderBanner = true;
  };
  void standardSetup(Setup setup);
  void standardSetup() { standardSetup(Setup{}); }

  // For a scene with items behind a rewarded video: runs `collectData` (which re-reads the
  // "video<code>Viewed" flags it cares about) now, then every `interval` seconds under the
  // key "collectDataKey", so a video watched meanwhile unlocks its item while the scene runs.
  void startCollectingData(const std::function<void()>& collectData, float interval);
  static constexpr const char* kCollectDataKey = "collectDataKey";

  struct Leaving {
    bool interstitial = false;
    const char* sound = nullptr;  // the button's sound, when it has one
  };
  // Removes every listener, stops the actions of the whole layer tree and all effects, asks for an
  // interstitial if told to, then creates the next scene (only now, so that it keeps the
  // listeners it registers) and fades to it.
  void leaveTo(const std::function<std::unique_ptr<stage::Scene>()>& makeNext, Leaving how);
};

// The class-wide creation of a scene layer: a failed init gives null.
template <class T>
std::unique_ptr<T> createLayer() {
  auto layer = std::make_unique<T>();
  if (!layer->init()) return nullptr;
  return layer;
}

// An empty engine scene with the layer as its only child.
template <class T>
std::unique_ptr<stage::Scene> createSceneWith() {
  auto layer = createLayer<T>();
  if (!layer) return nullptr;
  auto scene = std::make_unique<stage::Scene>();
  scene->add(std::move(layer));
  return scene;
}

}  // namespace tutu
