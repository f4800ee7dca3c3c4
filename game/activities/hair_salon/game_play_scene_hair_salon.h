// The hair salon: the dancer's hair washed, rinsed, dried, steamed and combed with five tools
// from the tool bar, four germs tapped away, then six catalogues of hairdos to try on her.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "game/activities/hair_salon/style_catalogues.h"
#include "game/activities/hair_salon/washing_tools.h"
#include "game/scene_base/activity_frame.h"

namespace stage {
// Holds the state that set-up, washing and styling share, and shows a small read-only part of it.
// The set-up methods fill the node pointers and timelines once, and the visit's flags and counters
// change afterwards. A tool moves from a live bar button to enabled, then to grabbed, and back to
// neither when its work is done. The node pointers are plain and are never deleted here.
class ParticleSystem;
class Sprite;
}  // namespace stage

namespace tutu {

// The three touch methods are the way in for play; the private washing and styling methods expect
// init() to have succeeded.
class GamePlaySceneHairSalon : public ActivityFrame {
 public:
  static std::unique_ptr<stage::Scene> createScene() { return createSceneWith<GamePlaySceneHairSalon>(); }
  static std::unique_ptr<GamePlaySceneHairSalon> create() { return createLayer<GamePlaySceneHairSalon>(); }
  GamePlaySceneHairSalon();
  ~GamePlaySceneHairSalon() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;

  // What the child can do at this moment.
  bool isBarButtonEnabled(int button) const { return barButtonEnabled_[static_cast<std::size_t>(button - 1)]; }
  // Stays true while the tool is held and after it is let go, until the tool is finished.
  bool isToolEnabled(hair_salon::Tool t) const { return tools_[hair_salon::index(t)].enabled; }
  bool isToolGrabbed(hair_salon::Tool t) const { return tools_[hair_salon::index(t)].grabbed; }
  // Reads 0 to 3 while germs remain and 5 once the last is gone: tapGerms() turns 4 into 5 before
  // it returns.
  int germsKilled() const { return germsKilled_; }
  // Counts from 0, so style 6 gives 5. It is also 0 before any style is chosen, and it does not
  // tell the catalogue.
  int styleIndex() const { return styleIndex_; }
  bool holdsTool() const override;

 protected:
  bool playTouchBegan(stage::Vec2 layerPoint) override;
  void playTouchMoved(const stage::Touch& touch, stage::Vec2 layerPoint) override;
  void playTouchEnded() override;

 private:
  // Grabbed is set only on an enabled tool; assigning {} clears both, which is how a tool is
  // retired.
  struct ToolState {
    bool enabled = false;
    bool grabbed = false;
  };
  // Button is the tool's place on the bar, picked is what a finger must hit, and dragged is what
  // follows the finger. The last two may be one node.
  struct ToolNodes {
    stage::Node* button = nullptr;
    stage::Node* picked = nullptr;
    stage::Node* dragged = nullptr;
  };
  // One of the four dancers, the bone her hair layers sit on, and her timeline.
  struct Dancer {
    stage::Node* node = nullptr;
    // Parent of her hair layers; putStyleOn() looks up children here by name.
    stage::Node* hair = nullptr;
    TimelineRef timeline;
  };

  // Set-up (game_play_scene_hair_salon.cpp).
  bool findNodes();
  void findDancers(stage::Node* root);
  void findTools(stage::Node* root);
  void findStyling(stage::Node* root);
  // Null for a name that was not loaded.
  stage::ParticleSystem* effect(std::string_view name) const;

  // The washing tools and the germs (hair_salon_washing.cpp).
  void pressBarButton(const hair_salon::WashingTool& tool);
  void pickUp(const hair_salon::WashingTool& tool);
  void drag(const hair_salon::WashingTool& tool, const stage::Touch& touch, stage::Vec2 p);
  // Runs once for each move over the head, so progress depends on movement and not on time held.
  void rubStep(const hair_salon::WashingTool& tool);
  // Called from rubStep() while the finger is still down.
  void finishStep(const hair_salon::WashingTool& tool);
  void release(const hair_salon::WashingTool& tool);
  void runFinishSequence(const hair_salon::WashingTool& tool);
  void tapGerms(stage::Vec2 p);
  void enableBarButton(int button);
  int opacityOf(hair_salon::HairLayer layer) const;
  void setOpacity(hair_salon::HairLayer layer, int opacity) const;
  void addOpacity(hair_salon::HairLayer layer, int delta) const;

  // The style catalogues (hair_salon_styling.cpp).
  void openCatalogue(const hair_salon::Catalogue& catalogue);
  void chooseStyle(const hair_salon::Catalogue& catalogue, int style, stage::Vec2 p);
  void putStyleOn(const hair_salon::Catalogue& catalogue);

  // Returns a reference, so callers change the flags in place.
  ToolState& state(hair_salon::Tool t) { return tools_[hair_salon::index(t)]; }
  const ToolNodes& nodes(hair_salon::Tool t) const { return toolNodes_[hair_salon::index(t)]; }
  void react(const char* girlAnimation, const char* girlMAnimation, bool loop);

  Dancer girl_, girlM_, girl2_, girlM2_;
  stage::Node* toolBar_ = nullptr;
  stage::Node* styleBar_ = nullptr;
  stage::Node* headDummy_ = nullptr;
  stage::Node* germs_ = nullptr;
  stage::Sprite* selecHair_ = nullptr;
  stage::Sprite* colorHair_ = nullptr;
  stage::Sprite* colorHairBack_ = nullptr;
  // Parallel to kGermSounds, which has the same four slots.
  std::array<stage::Node*, 4> germ_{};
  std::array<ToolNodes, hair_salon::kToolCount> toolNodes_{};
  std::array<stage::Node*, hair_salon::kCatalogueCount> styleButtons_{};
  std::array<std::array<stage::Node*, hair_salon::kStylesPerCatalogue>, hair_salon::kCatalogueCount> icons_{};
  // The progress layers by hair_salon::HairLayer.
  std::array<std::vector<stage::Node*>, 7> layers_{};
  // The names are views and do not own their text; they point at string literals.
  std::vector<std::pair<std::string_view, stage::ParticleSystem*>> effects_;

  TimelineRef salonTimeline_;
  TimelineRef curtainsTimeline_;
  TimelineRef toolBarTimeline_;
  TimelineRef styleBarTimeline_;
  TimelineRef hintTimeline_;
  TimelineRef germsTimeline_;

  // The state of one visit.
  std::array<bool, hair_salon::kToolCount> barButtonEnabled_{};
  std::array<ToolState, hair_salon::kToolCount> tools_{};
  // Keeps the looping sounds from being started again on each move; release() and finishStep()
  // clear it along with stopping the sounds.
  bool rubSoundOn_ = false;
  int germsKilled_ = 0;
  // Written when a style is tapped but read when the flight's steps run, so a later tap in the
  // same touch decides both.
  int styleIndex_ = 0;
};

}  // namespace tutu
