// The activity hub.
#include "game/front/selection.h"

#include "game/promo/exit_menu.h"
#include "game/scene_base/routes.h"
#include "stage/action/actions.h"
#include "stage/action/composite.h"
#include "stage/layout/layout_reader.h"
#include "stage/node/sprite.h"
#include "stage/particle/particle_system.h"

namespace tutu {

namespace {
// Builds the hub, loops its animations and turns taps into scene changes. Nodes are loaded and
// owned in init, then handed to the layer in onEnter, after which plain pointers serve the touch
// handlers. The button list runs parallel to hubButtons(), so the index of a hit button also finds
// its route. Touches drive the sparkle first and are then tested against the buttons.
constexpr stage::Vec2 kSoundButtonAt{890, 45};
constexpr stage::Vec2 kHomeAt{810, 45};
// The middle of the 960 by 640 canvas, where the sparkle waits, stopped, until the first touch.
constexpr stage::Vec2 kSparkleRest{480, 320};
constexpr int kSparkleZ = 6;
constexpr int kHomeZ = 5;
constexpr int kExitMenuZ = 30;
constexpr float kExitMenuGlobalZ = 10;
// The home button is the hub's own sprite; the activity buttons sit in "levelAni".
constexpr const char* kHomeButton = "home";
}  // namespace

GamePlaySceneSelection::GamePlaySceneSelection() = default;
GamePlaySceneSelection::~GamePlaySceneSelection() = default;

bool GamePlaySceneSelection::init() {
  if (!loadAd::init()) return false;
  setName("GamePlaySceneSelection");
  standardSetup();

  ownedSparkle_ = stage::ParticleSystem::create(hub_assets::sparkle);
  if (ownedSparkle_) ownedSparkle_->setName("touchSparkle");
  ownedRoot_ = stage::loadLayout(hub_assets::layout);
  if (!ownedRoot_) return false;
  for (std::size_t i = 0; i < kParts.size(); ++i) {
    // An empty child name means the root itself, so the first entry is the whole layout.
    parts_[i] = *kParts[i].child ? rig_.need(ownedRoot_.get(), kParts[i].child) : ownedRoot_.get();
    timelines_[i] = rig_.timeline(parts_[i], kParts[i].timeline);
  }
  // Needs the parts from the loop above, since the activity buttons are searched for inside
  // LevelButtons. The home button is not in the layout; its null entry holds the place so that
  // later indexes still match hubButtons().
  for (const HubButton& b : hubButtons())
    buttons_.push_back(b.name == std::string_view(kHomeButton) ? nullptr : rig_.need(parts_[LevelButtons], b.name));
  ownedHome_ = stage::Sprite::create(hub_assets::home);
  if (ownedHome_) ownedHome_->setName(kHomeButton);
  rig_.complete();  // a hub with gaps still leads where it can
  return true;
}

void GamePlaySceneSelection::onEnter() {
  playbackGroundMusic(hub_assets::music);
  if (ownedRoot_) add(std::move(ownedRoot_), 0);
  addSoundButton(kSoundButtonAt, this);
  showSoundBtn();
  if (ownedSparkle_) {
    ownedSparkle_->setPosition(kSparkleRest);
    sparkle_ = add(std::move(ownedSparkle_), kSparkleZ);
    sparkle_->stop();
  }
  if (ownedHome_) {
    ownedHome_->setPosition(kHomeAt);
    stage::Node* home = add(std::move(ownedHome_), kHomeZ);
    // Fills the place init left null. Until then, or if the sprite failed to load, the home entry
    // cannot be hit.
    for (std::size_t i = 0; i < buttons_.size(); ++i)
      if (hubButtons()[i].name == std::string_view(kHomeButton)) buttons_[i] = home;
  }
  rig_.attachTimelines();
  if (auto exit = exitMenu::createExitMenu(nullptr, this)) {
    exit->setGlobalZOrder(kExitMenuGlobalZ);
    exitMenu_ = add(std::move(exit), kExitMenuZ);
  }
  loadAd::onEnter();
}

void GamePlaySceneSelection::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  stopAllEffect();
  // The root has no animation, so after the delay only the other three parts start looping.
  runAction(stage::Sequence::create(stage::DelayTime::create(kSettleDelay), stage::CallFunc::create([this] {
                                      for (std::size_t i = 0; i < kParts.size(); ++i)
                                        if (kParts[i].animation) timelines_[i].play(kParts[i].animation, true);
                                    })));
}

bool GamePlaySceneSelection::hits(const stage::Node* button, const stage::Touch& touch) const {
  if (!button || !button->parent()) return false;
  // A bounding box is expressed in the parent's coordinates, so the touch is converted through the
  // parent and not through the button.
  return button->boundingBox().contains(button->parent()->convertToNodeSpace(touch.location));
}

bool GamePlaySceneSelection::onTouchBegan(const stage::Touch& touch) {
  if (!isSceneTouchEnable()) return false;
  if (sparkle_) {
    sparkle_->setPosition(convertToNodeSpace(touch.location));
    sparkle_->start();
  }
  // The first hit ends the search, so where buttons overlap the earlier one in hubButtons() wins.
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (!hits(buttons_[i], touch)) continue;
    const HubRoute& move = hubButtons()[i].move;
    // The lambda copies just the destination id, so it does not depend on the local reference when
    // it is called.
    leaveTo([to = move.route.to] { return newScene(to); },
            {.interstitial = move.route.interstitial, .sound = hub_assets::buttonSound});
    return move.claimsTouch;
  }
  // A tap that hits no button is still claimed, which lets the sparkle follow the finger across
  // empty parts of the hub.
  return true;
}

void GamePlaySceneSelection::onTouchMoved(const stage::Touch& touch) {
  if (sparkle_) sparkle_->setPosition(convertToNodeSpace(touch.location));
}

void GamePlaySceneSelection::onTouchEnded(const stage::Touch&) {
  if (sparkle_) sparkle_->stop();
}

}  // namespace tutu
