// The second base of every scene: the touch gate, scene changes with the fade, the touch
// listener every scene registers, and small reusable effects.
#pragma once

#include <memory>
#include <string>

#include "game/scene_base/load_banner.h"
#include "stage/event/listeners.h"

namespace stage {
class Scene;
}

namespace tutu {

inline constexpr double kSceneFadeSeconds = 0.5;

class Animations : public loadBanner {
 public:
  // Creating any scene opens the gate.
  Animations();

  void enableSceneTouch();
  void disableSceneTouch();
  bool isSceneTouchEnable() const;

  void runScene(std::unique_ptr<stage::Scene> scene);
  void runWithInterScene(std::unique_ptr<stage::Scene> scene) { runScene(std::move(scene)); }

  // Forever, along a bounce curve: wait t, scale to s1 in t, wait t, scale to s2 in t.
  void scaleUpDown(stage::Node* node, float t, float s1, float s2);
  // Forever: move by (dx, dy) in t and back.
  void shakeNode(stage::Node* node, float dx, float dy, float t);
  void shakeNodeEase(stage::Node* node, float dx, float dy, float t);
  // Pictures prefix + "0.png" .. prefix + (n-1) + ".png" (or reversed), `repeat` times.
  void playAnimation(stage::Node* node, int frames, const std::string& prefix, float secondsPerFrame, unsigned repeat,
                     bool reverse);

  // A touch is converted to the layer's space once, when it begins, and every check of that
  // touch uses that point: a check may change the layer's scale (the camera un-squashes the
  // scene), and converting again would then land somewhere else.
  stage::Vec2 toLayer(const stage::Touch& touch) const { return convertToNodeSpace(touch.location); }
  // The node's bounding box (in its parent's space) holds the layer-space point.
  bool hitsNode(const stage::Node* node, stage::Vec2 layerPoint) const;

 protected:
  // The swallowing one-by-one listener bound to the handlers below, at this layer's priority.
  void registerTouchListener();
  // Claims nothing unless a scene says otherwise.
  virtual bool onTouchBegan(const stage::Touch&) { return false; }
  virtual void onTouchMoved(const stage::Touch&) {}
  virtual void onTouchEnded(const stage::Touch&) {}
  // A cancelled touch is an ended touch.
  virtual void onTouchCancelled(const stage::Touch& touch) { onTouchEnded(touch); }
};

}  // namespace tutu
