// The activity hub: six big activity buttons, a home button back to the main menu, and a
// sparkle that follows the finger.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/front/front_assets.h"
#include "game/scene_base/layout_rig.h"
#include "game/scene_base/load_ad.h"

namespace stage {
class ParticleSystem;
class Sprite;
}  // namespace stage

namespace tutu {

class exitMenu;

// One animated part of the hub: the layout child ("" is the root), its timeline file and
// the animation it loops once the hub has settled.
struct HubPart {
  const char* child;
  const char* timeline;
  const char* animation;  // null: attached but never played
};

class GamePlaySceneSelection : public loadAd {
 public:
  static std::unique_ptr<stage::Scene> createScene() { return createSceneWith<GamePlaySceneSelection>(); }
  static std::unique_ptr<GamePlaySceneSelection> create() { return createLayer<GamePlaySceneSelection>(); }
  GamePlaySceneSelection();
  ~GamePlaySceneSelection() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;

  enum Part { Stage, LevelButtons, Decoration, SecondDecoration, kPartCount };
  static constexpr std::array<HubPart, kPartCount> kParts = {{
      {"", hub_assets::layout, nullptr},
      {"levelAni", hub_assets::levelTimeline, "levelAni"},
      {"selectionAni", hub_assets::decorationTimeline, "ani"},
      {"selectionAni_0", hub_assets::secondDecorationTimeline, "ani"},
  }};
  static constexpr double kSettleDelay = 1.0;

  stage::ParticleSystem* sparkle() const { return sparkle_; }
  exitMenu* exitObject() const { return exitMenu_; }

 protected:
  bool onTouchBegan(const stage::Touch& touch) override;
  void onTouchMoved(const stage::Touch& touch) override;
  void onTouchEnded(const stage::Touch& touch) override;

 private:
  bool hits(const stage::Node* button, const stage::Touch& touch) const;

  LayoutRig rig_{"hub"};
  std::array<TimelineRef, kPartCount> timelines_{};
  std::array<stage::Node*, kPartCount> parts_{};
  std::vector<stage::Node*> buttons_;  // in the order of hubButtons()
  std::unique_ptr<stage::Node> ownedRoot_;
  std::unique_ptr<stage::ParticleSystem> ownedSparkle_;
  std::unique_ptr<stage::Sprite> ownedHome_;
  stage::ParticleSystem* sparkle_ = nullptr;
  exitMenu* exitMenu_ = nullptr;
};

}  // namespace tutu
