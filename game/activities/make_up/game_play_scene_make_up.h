// The make-up table: six category buttons, a paged column of colours and styles, and four
// tools the child rubs onto the dancer's face until the new look has faded in. Face stones
// need no tool: a tap sends one flying to her cheeks.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/activities/make_up/make_up_modes.h"
#include "game/scene_base/activity_frame.h"

namespace stage {
class ParticleSystem;
class Sprite;
}  // namespace stage

namespace tutu {

class GamePlaySceneMakeUp : public ActivityFrame {
 public:
  static std::unique_ptr<stage::Scene> createScene() { return createSceneWith<GamePlaySceneMakeUp>(); }
  static std::unique_ptr<GamePlaySceneMakeUp> create() { return createLayer<GamePlaySceneMakeUp>(); }
  GamePlaySceneMakeUp();
  ~GamePlaySceneMakeUp() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;

  // Shows the grid for the chosen category and page; hides it and every icon.
  void gridFun();
  void gridFunOut();

  // What the child can do at this moment.
  int categoryIndex() const { return categoryIndex_; }
  int gridPage() const { return gridPage_; }
  bool isCategoryEnabled(int i) const { return categoryEnabled_[static_cast<std::size_t>(i)]; }
  bool isCategoryLocked() const { return categoryLock_; }
  bool isToolEnabled(make_up::Mode m) const { return tools_[make_up::index(m)].enabled; }
  bool isToolGrabbed(make_up::Mode m) const { return tools_[make_up::index(m)].grabbed; }
  bool holdsTool() const override;

 protected:
  bool playTouchBegan(stage::Vec2 layerPoint) override;
  void playTouchMoved(const stage::Touch& touch, stage::Vec2 layerPoint) override;
  void playTouchEnded() override;

 private:
  struct ToolState {
    bool enabled = false;
    bool grabbed = false;
  };

  bool findNodes();
  void makeIcons(int category);
  void hideIcons();
  void startIdleVoices();

  // Category buttons and the grid.
  void chooseCategory(int category);
  void turnPage(int page);
  bool pickIcon(stage::Vec2 p);
  void pickItem(const make_up::ModeRule& rule, int item);
  void pickStone(int item);

  // The tools.
  void disarmTools();
  void pickUp(const make_up::ModeRule& rule);
  void drag(const make_up::ModeRule& rule, stage::Vec2 layerPoint, stage::Vec2 location);
  bool onTarget(const make_up::ModeRule& rule) const;
  void finish(const make_up::ModeRule& rule);
  void release(const make_up::ModeRule& rule);
  void pulse(stage::Node* node);
  void moveGirl(const make_up::View& view);
  void startRubSound(const char* file);
  void stopRubSound();

  stage::Sprite* layer(const char* name) const;
  stage::Node* targetArea(const char* name) const;
  stage::Sprite* tool(const make_up::ModeRule& rule) const;
  stage::Sprite* icon(int category, int item) const {
    return icons_[static_cast<std::size_t>(category)][static_cast<std::size_t>(item - 1)];
  }
  ToolState& state(make_up::Mode m) { return tools_[make_up::index(m)]; }

  stage::Node* girl_ = nullptr;
  stage::Node* girlBtns_ = nullptr;
  stage::Node* curtains_ = nullptr;
  stage::Node* itemsGrid_ = nullptr;
  stage::Node* up_ = nullptr;
  stage::Node* down_ = nullptr;
  stage::Sprite* selecstones_ = nullptr;
  stage::Node* selecShadow1_ = nullptr;
  stage::Node* selecShadow2_ = nullptr;
  stage::ParticleSystem* shineStar_ = nullptr;
  stage::ParticleSystem* toolSparkle_ = nullptr;
  std::array<stage::Node*, make_up::kCategoryCount> categoryButtons_{};
  std::array<stage::Sprite*, make_up::kToolNodes.size()> toolNodes_{};
  struct NamedArea {
    const char* name;
    stage::Node* node;
  };
  std::array<NamedArea, make_up::kTargetAreas.size()> dummies_{};
  struct NamedLayer {
    const char* name;
    stage::Sprite* node;
  };
  std::array<NamedLayer, make_up::kFaceLayers.size()> layers_{};
  std::array<std::array<stage::Sprite*, make_up_assets::itemsPerFamily>, make_up::kCategoryCount> icons_{};

  TimelineRef hints_;
  TimelineRef girlTimeline_;
  TimelineRef buttonsTimeline_;
  TimelineRef curtainsTimeline_;

  // The state of one visit.
  int categoryIndex_ = 0;
  int gridPage_ = 0;
  std::array<bool, make_up::kCategoryCount> categoryEnabled_{};
  bool categoryLock_ = false;
  int speechIndex_ = 0;
  bool rubSoundOn_ = false;
  std::array<ToolState, make_up::kModeCount> tools_{};
};

}  // namespace tutu
