// The spa: the dancer's face treatment from soap to steamer. Step buttons bring the tools
// one at a time; the child rubs each on her face until the step is done.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/activities/spa/treatment_plan.h"
#include "game/scene_base/activity_frame.h"

namespace stage {
// A forward declaration is enough, as the class only holds pointers to particle systems.
class ParticleSystem;
}  // namespace stage

namespace tutu {

class GamePlaySceneSpa : public ActivityFrame {
 public:
  static std::unique_ptr<stage::Scene> createScene() { return createSceneWith<GamePlaySceneSpa>(); }
  static std::unique_ptr<GamePlaySceneSpa> create() { return createLayer<GamePlaySceneSpa>(); }
  GamePlaySceneSpa();
  ~GamePlaySceneSpa() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;

  // What the child can do at this moment.
  bool isStepEnabled(int button) const { return stepEnabled_[static_cast<std::size_t>(button - 1)]; }
  // An enabled tool may be in the hand or on the tray: pickUp leaves enabled set, so ask
  // isToolGrabbed to tell the two apart.
  bool isToolEnabled(spa::Tool tool) const { return tools_[spa::index(tool)].enabled; }
  bool isToolGrabbed(spa::Tool tool) const { return tools_[spa::index(tool)].grabbed; }
  int rinsePhase() const { return rinsePhase_; }
  bool holdsTool() const override;

 protected:
  bool playTouchBegan(stage::Vec2 layerPoint) override;
  void playTouchMoved(const stage::Touch& touch, stage::Vec2 layerPoint) override;
  void playTouchEnded() override;

 private:
  // Dragging needs both flags. release clears only grabbed, so the tool can be taken again;
  // resetting the whole state with {} takes it out of play until a sequence enables it.
  struct ToolState {
    bool enabled = false;
    bool grabbed = false;
  };
  // tray is the node the child touches, held the one that follows the finger. They may be the same
  // node.
  struct ToolNodes {
    stage::Node* tray = nullptr;
    stage::Node* held = nullptr;
  };

  stage::Node* faceLayer(const char* name) const;
  bool findNodes();
  void clearFace();

  bool stepAnswers(const spa::StepButton& button) const;
  void pressStepButton(const spa::StepButton& button);
  void pickUp(const spa::ToolUse& use);
  void tapSteamer();
  void rub(const spa::ToolUse& use, stage::Vec2 location);
  void rubToFull(const spa::ToolUse& use, stage::Vec2 location);
  void showerOnFace(const spa::ToolUse& use, stage::Vec2 location);
  void dry(const spa::ToolUse& use, stage::Vec2 location);
  void pluck();
  void spreadLotion();
  void release(const spa::ToolUse& use);
  void finish(spa::Tool tool);
  void runShowerSequence(const spa::ToolUse& use);
  void runPluckSequence(int pimple);
  void runSteamerSequence();

  void startRubSound(const char* file);
  void stopRubSound();
  void showCircles(const std::array<bool, spa::kPimpleCount>& done);
  void hideCircles();
  void playTool(const char* animation, bool loop);
  void enableStep(int button);

  ToolState& state(spa::Tool tool) { return tools_[spa::index(tool)]; }
  // The nodes are looked up once in findNodes; callers get them by const reference and cannot
  // repoint them.
  const ToolNodes& nodes(spa::Tool tool) const { return toolNodes_[spa::index(tool)]; }

  stage::Node* girl_ = nullptr;
  stage::Node* faceBone_ = nullptr;
  stage::Node* stepBar_ = nullptr;
  stage::Node* curtains_ = nullptr;
  stage::Node* hint_ = nullptr;
  stage::Node* headDummy_ = nullptr;
  stage::Node* waterDrops_ = nullptr;
  stage::ParticleSystem* shineStars_ = nullptr;
  stage::ParticleSystem* bubbles_ = nullptr;
  // Buttons are numbered from 1 and stored from 0, so button 1 is stepButtons_[0].
  std::array<stage::Node*, spa::kStepButtonCount> stepButtons_{};
  std::array<ToolNodes, spa::kToolCount> toolNodes_{};
  // Hit areas for the spots, used by the tweezers and the lotion brush alike. The five arrays
  // share one index: entry k of each belongs to pimple k + 1.
  std::array<stage::Node*, spa::kPimpleCount> dummies_{};
  std::array<stage::Node*, spa::kPimpleCount> circles_{};
  std::array<stage::Node*, spa::kPimpleCount> pimples_{};
  std::array<stage::Node*, spa::kPimpleCount> marks_{};
  std::array<stage::Node*, spa::kPimpleCount> oils_{};

  TimelineRef spaTimeline_;
  TimelineRef girlTimeline_;
  TimelineRef barTimeline_;
  TimelineRef curtainsTimeline_;
  TimelineRef hintTimeline_;

  // The state of one visit; a new visit starts from a clean face.
  std::array<bool, spa::kStepButtonCount> stepEnabled_{};
  // Decides which tool a shared step button brings. It starts at 1 and changes only when a Finish
  // entry with a nonzero phase completes.
  int rinsePhase_ = 1;
  std::array<ToolState, spa::kToolCount> tools_{};
  // Set as soon as the tweezers catch a pimple, before it has shrunk away, so the same one cannot
  // be caught twice.
  std::array<bool, spa::kPimpleCount> pimpleRemoved_{};
  // Set by the first brush move that finds the spot already full. The lotion step ends when all
  // entries are true.
  std::array<bool, spa::kPimpleCount> oilDone_{};
  // True while a loop begun by startRubSound plays. The shower and steamer loops are not tracked
  // here.
  bool rubSoundOn_ = false;
};

}  // namespace tutu
