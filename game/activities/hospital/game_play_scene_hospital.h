// The hospital: the dancer has hurt herself and the child treats her, one tool after the
// other, from the spray shower to the third press of the pump ball. "next" leads on to the
// theater only once the host reports the rewarded video as watched; until then it asks for it.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "game/activities/hospital/treatment_steps.h"
#include "game/scene_base/activity_frame.h"
#include "stage/action/composite.h"

namespace stage {
class ParticleSystem;
class Sprite;
}  // namespace stage

namespace tutu {

class GamePlaySceneHospital : public ActivityFrame {
 public:
  static std::unique_ptr<stage::Scene> createScene() { return createSceneWith<GamePlaySceneHospital>(); }
  static std::unique_ptr<GamePlaySceneHospital> create() { return createLayer<GamePlaySceneHospital>(); }
  GamePlaySceneHospital();
  ~GamePlaySceneHospital() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;

  // Re-reads the video flag; once it is set, the polling stops for good.
  void collectData();

  // What the child can do at this moment, and how far the treatment is.
  bool isToolEnabled(hospital::Tool tool) const { return enabled_[hospital::index(tool)]; }
  bool isStickGrabbed() const { return stickGrabbed_; }
  bool isIcePackGrabbed() const { return icePackGrabbed_; }
  bool holdsTool() const override { return stickGrabbed_ || icePackGrabbed_; }
  bool isWoundCleaned(int wound) const { return woundCleaned_[static_cast<std::size_t>(wound - 1)]; }
  int ballPresses() const { return ballPresses_; }
  bool isNextUnlocked() const { return nextUnlocked_; }
  // How often the video flag has been read, the read at creation included.
  int videoFlagReads() const { return videoFlagReads_; }

 protected:
  bool playTouchBegan(stage::Vec2 layerPoint) override;
  void playTouchMoved(const stage::Touch& touch, stage::Vec2 layerPoint) override;
  void playTouchEnded() override;
  bool onNext() override;

 private:
  bool findNodes();
  void makeHintHand();

  void startTapStep(const hospital::TapStep& step);
  void pickUpStick();
  void pickUpIcePack();
  void rubWounds();
  void finishStick();
  void dropIcePackOnHead();
  void putStickBack();
  void putIcePackBack();

  // Runs the beats on the node: those due at once now (unless `lead` comes first), the rest
  // as one timed sequence after the `lead` actions.
  void runBeats(stage::Node* on, std::span<const hospital::Beat> beats, std::vector<stage::FiniteActionPtr> lead = {});
  void doBeat(const hospital::Beat& beat);
  void doEffect(hospital::Effect effect);
  void washRash(int wound);
  void ballPressed();

  void handAt(stage::Vec2 p);
  void hideHand();
  void showUncleanedCircles();
  void hideCircles();
  void stopRubSound();

  bool& enabled(hospital::Tool tool) { return enabled_[hospital::index(tool)]; }
  stage::Node* tool(hospital::Tool t) const { return tools_[hospital::index(t)]; }

  // Made when the scene is created, added when it is entered.
  std::unique_ptr<stage::Sprite> ownedHand_;

  stage::Node* girl_ = nullptr;
  stage::Node* headDummy_ = nullptr;
  stage::Node* red_ = nullptr;
  stage::Node* hand_ = nullptr;
  stage::ParticleSystem* shineStars_ = nullptr;
  std::array<stage::Node*, hospital::kToolCount> tools_{};
  std::array<stage::Node*, hospital::kWoundCount> dummies_{};
  std::array<stage::Node*, hospital::kWoundCount> rashes_{};
  std::array<stage::Node*, hospital::kWoundCount> wounds_{};
  std::array<stage::Node*, hospital::kWoundCount> circles_{};

  TimelineRef hospitalTimeline_;
  TimelineRef girlTimeline_;

  // The state of one visit: every visit starts the treatment afresh.
  bool nextUnlocked_ = false;
  int videoFlagReads_ = 0;
  std::array<bool, hospital::kToolCount> enabled_{};
  bool stickGrabbed_ = false;
  bool icePackGrabbed_ = false;
  std::array<bool, hospital::kWoundCount> woundCleaned_{};
  bool rubSoundOn_ = false;
  int ballPresses_ = 0;
};

}  // namespace tutu
