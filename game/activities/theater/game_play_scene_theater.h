// The theater: the child decorates the stage (curtains, backdrop, floor, lights), composes a
// dance of up to four poses, and the dancer performs it in a loop before a clapping audience.
#pragma once

#include <array>
#include <memory>

#include "game/activities/theater/dance_plan.h"
#include "game/activities/theater/stage_decor.h"
#include "game/scene_base/activity_frame.h"

namespace stage {
class ParticleSystem;
}  // namespace stage

namespace tutu {

class GamePlaySceneTheater : public ActivityFrame {
 public:
  static std::unique_ptr<stage::Scene> createScene() { return createSceneWith<GamePlaySceneTheater>(); }
  static std::unique_ptr<GamePlaySceneTheater> create() { return createLayer<GamePlaySceneTheater>(); }
  GamePlaySceneTheater();
  ~GamePlaySceneTheater() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;

  // One step of the dance loop for place 1, 2, 3 or 4; each hands over to the next.
  void dance0() { danceStep(0); }
  void dance1() { danceStep(1); }
  void dance2() { danceStep(2); }
  void dance3() { danceStep(3); }

  using Sequence = std::array<int, theater::kPlaceCount>;
  int decorChoice() const { return decorChoice_; }
  const Sequence& poseSlots() const { return poseSlots_; }
  const Sequence& danceMoves() const { return danceMoves_; }
  bool dancing() const { return dancing_; }
  bool danceIdle() const { return danceIdle_; }

 protected:
  bool playTouchBegan(stage::Vec2 layerPoint) override;

 private:
  struct Place {
    stage::Sprite* picture = nullptr;  // "pos<p>"
    stage::Node* cross = nullptr;
    stage::Node* area = nullptr;  // "dummyC<p>"
  };
  struct PoseButton {
    stage::Node* button = nullptr;
    stage::Node* tick = nullptr;
  };
  struct DecorNodes {
    stage::Node* categoryButton = nullptr;
    std::array<stage::Node*, theater::kDesignCount> icons{};
    std::array<stage::Sprite*, 3> dressed{};
  };

  void findNodes(stage::Node* root);
  void startLoops();

  bool tryCategory(stage::Vec2 p);
  bool tryDesign(stage::Vec2 p);
  void applyDesign(std::size_t kind, int design);
  void finishDecorating();
  void choosePose(int pose);
  void removePlace(std::size_t place);
  void startOrStopDance();
  void danceStep(std::size_t place);
  bool anyCrossShown() const;

  stage::Node* girl_ = nullptr;
  stage::Node* clap_ = nullptr;
  stage::Node* categoryBar_ = nullptr;
  stage::Node* tickBtn_ = nullptr;
  stage::Node* tickBtn1_ = nullptr;
  stage::Node* posBg_ = nullptr;
  stage::ParticleSystem* layoutBurst_ = nullptr;  // "explosion"
  stage::ParticleSystem* sceneChange_ = nullptr;
  std::array<stage::ParticleSystem*, 2> stageSparkles_{};  // "Particle_1", "Particle_1_0"
  std::array<DecorNodes, theater::kDecorKinds.size()> decor_{};
  std::array<PoseButton, theater::kPoseCount> poseButtons_{};
  std::array<Place, theater::kPlaceCount> places_{};

  TimelineRef stageTimeline_;
  TimelineRef girlTimeline_;
  TimelineRef curtainsTimeline_;
  TimelineRef barTimeline_;
  TimelineRef babyGirlTimeline_;

  // The state of one visit.
  int decorChoice_ = 0;
  Sequence poseSlots_{theater::kEmpty, theater::kEmpty, theater::kEmpty, theater::kEmpty};
  Sequence danceMoves_{theater::kEmpty, theater::kEmpty, theater::kEmpty, theater::kEmpty};
  bool dancing_ = false;
  bool danceIdle_ = true;
};

}  // namespace tutu
