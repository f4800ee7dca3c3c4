// The title screen: a stage with curtains, the title, the dancer and a little girl dancing
// in loops, a play button to the activity hub and a more-games button to the store.
#pragma once

#include <array>
#include <memory>

#include "game/front/front_assets.h"
#include "game/promo/main_ad.h"
#include "game/scene_base/layout_rig.h"
#include "game/scene_base/load_ad.h"

namespace stage {
class ParticleSystem;
class Timeline;
}  // namespace stage

namespace tutu {

// Our own store page listing the maker's games.
inline constexpr const char* kMoreGamesUrl = "market://details?id=com.tutu.games";

// One animated part of the menu: the layout child ("" is the root) and its timeline file.
struct MenuPart {
  const char* child;
  const char* timeline;
};

// One beat of a dance loop: wait, then play the animation once and the sound.
struct DanceBeat {
  double wait;
  const char* animation;
  const char* sound;
};

class MainMenu : public loadAd {
 public:
  static std::unique_ptr<stage::Scene> createScene() { return createSceneWith<MainMenu>(); }
  static std::unique_ptr<MainMenu> create() { return createLayer<MainMenu>(); }
  MainMenu();
  ~MainMenu() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;

  // Where the parts sit in the tables below.
  enum Part { Stage, Play, MoreGames, Title, Girl, BabyGirl, Curtains, kPartCount };
  static constexpr std::array<MenuPart, kPartCount> kParts = {{
      {"", menu_assets::layout},
      {"playBtn", menu_assets::playTimeline},
      {"moreGames", menu_assets::moreGamesTimeline},
      {"title", menu_assets::titleTimeline},
      {"girl", menu_assets::girlTimeline},
      {"BabyGirl", menu_assets::babyGirlTimeline},
      {"curtains", menu_assets::curtainsTimeline},
  }};

  static constexpr double kStartUpDelay = 1.0;
  static constexpr double kTitleRest = 1.3;
  static constexpr int kTitleTouchFrame = 150;

  bool isTitleReady() const { return titleReady_; }
  const TimelineRef& timeline(Part part) const { return timelines_[part]; }
  mainAd* promotionPanel() const { return panel_; }

 protected:
  bool onTouchBegan(const stage::Touch& touch) override;

 private:
  bool hits(Part part, const stage::Touch& touch) const;
  void openMoreGames();
  void play();
  void touchTitle();
  void startUp();
  // Repeats the beats forever on the layer, then waits `tail` before the next round.
  template <std::size_t N>
  void danceLoop(Part dancer, const std::array<DanceBeat, N>& beats, double tail);

  LayoutRig rig_{"menu"};
  std::array<TimelineRef, kPartCount> timelines_{};
  std::array<stage::Node*, kPartCount> nodes_{};
  std::unique_ptr<stage::Node> ownedRoot_;  // until the scene is entered
  stage::ParticleSystem* burst_ = nullptr;
  stage::Node* backdrop_ = nullptr;
  mainAd* panel_ = nullptr;
  bool overlayOpen_ = false;
  bool titleReady_ = false;
};

}  // namespace tutu
