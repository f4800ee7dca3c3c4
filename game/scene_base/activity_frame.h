// What every activity has around its own play: "next" (an interstitial, then the next scene
// of the chain), "home" (the hub), the camera and its photo flow, the sparkle under the
// finger, the sound button, the leaving steps, the activity's layout and its completion burst.
// An activity derives from ActivityFrame, names its layout and burst in its look, hands the
// frame its three buttons and its photo set-up, and answers the frame's touch hooks: the frame
// hears every touch first.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/scene_base/layout_rig.h"
#include "game/scene_base/load_ad.h"
#include "game/scene_base/photo_flow.h"
#include "game/scene_base/routes.h"
#include "stage/base/geometry.h"

namespace stage {
class ParticleSystem;
class Sprite;
}  // namespace stage

namespace tutu {

namespace frame_assets {
inline constexpr const char* touchSparkle = "particles/tinyExp.plist";
inline constexpr const char* music = "bg.mp3";
inline constexpr const char* buttonSound = "sounds/selection.mp3";
inline constexpr const char* home = "home.png";
inline constexpr const char* next = "next.png";
inline constexpr const char* camera = "camera.png";
}  // namespace frame_assets

// When a touch starts the finger sparkle.
enum class SparkleStart {
  OnEveryTouch,  // at once, before the frame's buttons are asked
  WhenKept,      // only when the activity keeps the touch (its page arrows turn pages without one)
};

// What differs between the activities' frames.
struct ActivityLook {
  SceneId id;
  const char* layerName;  // the scene layer's name ("GamePlaySceneSpa")
  const char* owner;      // the short name in reports ("spa")
  stage::Vec2 soundButtonAt;
  const char* music = frame_assets::music;
  // Said when the fade in is over, so nothing cuts it: the fade's end stops every sound.
  const char* greeting = nullptr;
  // The layout the scene is built from: loaded with the layer, added under everything else
  // when the scene enters. Null for an activity made in code alone.
  const char* layout = nullptr;
  // The burst that cheers a finished step ("completionBurst"); null when the activity has none.
  const char* completionBurst = nullptr;
  SparkleStart sparkle = SparkleStart::OnEveryTouch;
};

class ActivityFrame : public loadAd {
 public:
  explicit ActivityFrame(ActivityLook look);
  ~ActivityFrame() override;

  // The end of a screen capture.
  void onScreenShot(bool succeeded, const std::string& path);
  PhotoFlow& photo() const { return *photo_; }
  // A tool is in the child's hand: it follows the finger that picked it up until that finger
  // lets it go. While it is held, the other fingers' moves and ends do not reach the activity,
  // so a second hand neither drags the tool away nor drops it.
  virtual bool holdsTool() const { return false; }
  stage::ParticleSystem* sparkle() const { return sparkle_; }

 protected:
  // The first creation step: names the layer, the shared set-up (texture cache, touch
  // listener, banner fit), the finger sparkle, the look's burst and layout. False when the
  // layer cannot be made.
  bool initFrame();
  // The look's layout: owned by the frame until the scene enters, then a child of the layer.
  stage::Node* layoutRoot() const { return layout_; }
  // A control the activity makes in code (home, next, camera), added to the layer now.
  stage::Sprite* makeButton(const char* name, const char* picture, stage::Vec2 at, int z);
  // The three buttons, from the layout or from makeButton, and what the photo hides besides
  // them, the sparkle and the sound button; creates the photo flow.
  void setControls(stage::Node* next, stage::Node* home, stage::Node* camera, PhotoSetup photo);
  // On entering: the music and the sound button, the sparkle parked and stopped, the layout
  // and the burst added, the layout's timelines attached.
  void enterFrame();
  // The fade in is over: the sounds of the way in stop, and the greeting is said whole.
  // An activity calls this first from its own override, then starts its intro.
  void onEnterTransitionDidFinish() override;

  // The activity's own part of a touch that the scene's gate let through and the frame's
  // buttons left free, at the layer point it began at. True keeps the touch: its moves and its
  // end come to the hooks below.
  virtual bool playTouchBegan(stage::Vec2 layerPoint) = 0;
  // A kept touch moved; the sparkle follows it already.
  virtual void playTouchMoved(const stage::Touch& /*touch*/, stage::Vec2 /*layerPoint*/) {}
  // A kept touch ended or was cancelled; the sparkle is off already.
  virtual void playTouchEnded() {}

  // "next" pressed; true when the scene is leaving. The hospital asks for its video here
  // before it lets the child on, and stays.
  virtual bool onNext() {
    leave(Way::Next);
    return true;
  }
  void leave(Way way);
  // Of next, home, the camera and the sound button, the one under the point whose centre is
  // nearest it; null when none is under it.
  const stage::Node* sideButtonAt(stage::Vec2 layerPoint) const;

  void sparkleOff();
  // The look's completion burst, from the start.
  void startCompletionBurst();
  // The camera invites a photo: back to its size, then pulsing.
  void pulseCamera();

  stage::Node* nextButton() const { return next_; }
  stage::Node* homeButton() const { return home_; }
  stage::Node* cameraButton() const { return camera_; }
  const ActivityLook& look() const { return look_; }

  LayoutRig rig_;

 private:
  // Every touch, in this order: the scene's gate, the sparkle (at once or once the activity
  // keeps the touch, as the look says), the frame's buttons, then the activity's hooks.
  bool onTouchBegan(const stage::Touch& touch) final;
  void onTouchMoved(const stage::Touch& touch) final;
  void onTouchEnded(const stage::Touch& touch) final;
  void onTouchCancelled(const stage::Touch& touch) final;

  // The frame's part of a touch that begins, in this order: next, home, the preview's
  // cross and save, the camera. Where the side buttons' touch areas overlap (their pictures
  // are wider than the space between them), the one whose centre is nearest takes it.
  enum class FrameTouch {
    Left,     // next or home: the scene is leaving, check nothing more
    Stayed,   // next did not lead on (the hospital asked for its video): the touch is its own
    Preview,  // the preview's cross or save took the touch: nothing under them hears it
    Camera,   // a picture is being taken; the touch goes on to the activity's checks
    Free,     // none of the frame's buttons
  };
  FrameTouch frameTouchBegan(stage::Vec2 layerPoint);
  // The same, as the touch handler answers it: false (leaving: unclaimed), true (next stayed,
  // or the preview took it), or nothing when the activity's own checks go on.
  std::optional<bool> frameTouchClaim(stage::Vec2 layerPoint);
  void sparkleAt(stage::Vec2 layerPoint);

  // The frame's own listener: the handlers above, with the held tool kept to its finger.
  void registerFingerListener();
  bool heardWhileHeld(const stage::Touch& touch) const;
  // The look's burst and layout, made with the layer; false when either is named but missing.
  bool loadLook();

  ActivityLook look_;
  int toolFinger_ = -1;  // the touch that picked up the tool in the hand
  stage::Node* next_ = nullptr;
  stage::Node* home_ = nullptr;
  stage::Node* camera_ = nullptr;
  stage::ParticleSystem* sparkle_ = nullptr;
  // Made with the layer, added when it enters; the raw pointers stay valid across the move.
  std::unique_ptr<stage::ParticleSystem> ownedBurst_;
  std::unique_ptr<stage::Node> ownedLayout_;
  stage::ParticleSystem* burst_ = nullptr;
  stage::Node* layout_ = nullptr;
  std::unique_ptr<PhotoFlow> photo_;
};

// Whether the running scene is an activity that holds a tool (false between scenes).
bool runningSceneHoldsTool();

}  // namespace tutu
