// The camera of every activity: capture the scene without its controls under a frame,
// show the framed preview with cross and save, and hand a saved picture to the host.
// Each activity describes its differences in a PhotoSetup and forwards to one PhotoFlow.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "protocol/message_names.h"
#include "stage/base/geometry.h"

namespace stage {
class Node;
class Sprite;
}  // namespace stage

namespace tutu {

class loadAd;

namespace photo {
inline constexpr const char* fileName = kCapturedPicture;
inline constexpr const char* framePicture = "frame.png";
inline constexpr const char* crossPicture = "misc/cross.png";
inline constexpr const char* savePicture = "misc/save.png";
inline constexpr const char* cameraSound = "sounds/camera.mp3";
inline constexpr const char* buttonSound = "sounds/selection.mp3";
inline constexpr stage::Vec2 previewAway{480, -400};
inline constexpr stage::Vec2 previewShown{480, 320};
}  // namespace photo

struct PhotoSetup {
  stage::Node* camera = nullptr;
  stage::Node* next = nullptr;
  stage::Node* home = nullptr;
  // Nodes hidden for the picture besides the three buttons and the sound button.
  std::vector<stage::Node*> hiddenForPicture;
  // After a save the preview stays at z-order 0, under the scene's higher nodes (and, having
  // moved there last, over the layout that shares that z). The activity frame sets it.
  bool saveDropsPreviewToBack = false;
  // The theater keeps its "next" at scale 0, out of sight, after every capture.
  bool nextStaysAtScaleZero = false;
  // First places of cross and save in the preview's space, until the first capture.
  stage::Vec2 crossAt{};
  stage::Vec2 saveAt{};
};

class PhotoFlow {
 public:
  // Adds the overlay and the parked preview (with cross and save) to the scene layer.
  PhotoFlow(loadAd& scene, PhotoSetup setup);
  ~PhotoFlow();
  PhotoFlow(const PhotoFlow&) = delete;
  PhotoFlow& operator=(const PhotoFlow&) = delete;

  // Points are in the scene layer's space, taken when the touch began.
  bool isCameraHit(stage::Vec2 layerPoint) const;
  // The camera tap: hide the controls, show the frame, capture the next frame. The
  // capture's completion calls `done` (the scene's onScreenShot) once, unless the scene
  // is gone by then. A tap while a capture is pending does nothing.
  void takePicture(std::function<void(bool, const std::string&)> done);
  void onScreenShot(bool succeeded);

  // Cross and save are tested on every touch; true when the touch hit one of them.
  bool handlePreviewTouch(stage::Vec2 layerPoint);

  stage::Sprite* overlay() const { return overlay_; }
  stage::Sprite* preview() const { return preview_; }
  stage::Sprite* cross() const { return cross_; }
  stage::Sprite* save() const { return save_; }

 private:
  void showFrame();
  void showControls();
  void dismissPreview();
  void savePreview();
  bool hits(const stage::Sprite* button, stage::Vec2 layerPoint) const;

  loadAd& scene_;
  PhotoSetup setup_;
  stage::Sprite* overlay_ = nullptr;
  stage::Sprite* preview_ = nullptr;
  stage::Sprite* cross_ = nullptr;
  stage::Sprite* save_ = nullptr;
  bool capturing_ = false;   // a capture is on its way and not yet completed
  bool frameAsked_ = false;  // the frame's picture has been loaded (or found missing)
  // Lets a capture that completes after the scene has gone find out and do nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tutu
