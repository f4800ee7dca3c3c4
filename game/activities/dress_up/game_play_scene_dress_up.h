// The dress-up: the dancer on a stage, five kinds of clothing on a bar, a column of item
// icons in two pages. A tapped icon flies to her as a picture; she wears it and dances.
#pragma once

#include <array>
#include <memory>

#include "game/activities/dress_up/wardrobe.h"
#include "game/scene_base/activity_frame.h"

namespace stage {
class ParticleSystem;
class Sprite;
}  // namespace stage

namespace tutu {

class GamePlaySceneDressUp : public ActivityFrame {
 public:
  static std::unique_ptr<stage::Scene> createScene() { return createSceneWith<GamePlaySceneDressUp>(); }
  static std::unique_ptr<GamePlaySceneDressUp> create() { return createLayer<GamePlaySceneDressUp>(); }
  GamePlaySceneDressUp();
  ~GamePlaySceneDressUp() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;

  // Shows the grid: the four icons of the chosen category on the shown page.
  void gridFun();
  // Hides the grid and every icon.
  void gridFunOut();

  int categoryIndex() const { return categoryIndex_; }
  int gridPage() const { return gridPage_; }
  bool isCategoryEnabled(int i) const { return categoryEnabled_[static_cast<std::size_t>(i)]; }
  bool isCategoryLocked() const { return categoryLock_; }
  int speechIndex() const { return speechIndex_; }

 protected:
  bool playTouchBegan(stage::Vec2 layerPoint) override;

 private:
  using Layers = std::array<stage::Sprite*, 4>;

  bool findNodes();
  void makeIcons();
  void startIdleVoices();
  void chooseCategory(int i);
  void pick(int category, int item);
  void putOn(int category, int item);
  stage::Sprite* icon(int category, int item) const;

  stage::Node* girl_ = nullptr;
  stage::Node* categoryBar_ = nullptr;
  stage::Node* curtains_ = nullptr;
  stage::Node* itemsGrid_ = nullptr;
  stage::Node* up_ = nullptr;
  stage::Node* down_ = nullptr;
  stage::ParticleSystem* shineStar_ = nullptr;
  std::array<stage::Node*, dress_up::kCategoryCount> categoryButtons_{};
  std::array<stage::Sprite*, dress_up::kCategoryCount> previews_{};
  std::array<Layers, dress_up::kCategoryCount> layers_{};
  // [category][item - 1]
  std::array<std::array<stage::Sprite*, dress_up::kItemsPerCategory>, dress_up::kCategoryCount> icons_{};

  TimelineRef girlTimeline_;
  TimelineRef barTimeline_;
  TimelineRef curtainsTimeline_;

  // The state of one visit; a new visit starts from the layout's outfit.
  int categoryIndex_ = 0;
  int gridPage_ = 0;
  std::array<bool, dress_up::kCategoryCount> categoryEnabled_{};
  bool categoryLock_ = false;
  int speechIndex_ = 1;
};

}  // namespace tutu
