// The activity hub.
#include "game/front/selection.h"

#include "game/front/exit_menu.h"
#include "stage/action/actions.h"
#include "stage/action/composite.h"
#include "stage/layout/layout_reader.h"
#include "stage/layout/timeline.h"
#include "stage/node/sprite.h"
#include "stage/particle/particle_system.h"

namespace tutu {

namespace {
constexpr stage::Vec2 kSoundButtonAt{890, 45};
constexpr stage::Vec2 kHomeAt{810, 45};
constexpr stage::Vec2 kSparkleRest{480, 320};
constexpr int kSparkleZ = 6;
constexpr int kHomeZ = 5;
constexpr int kExitMenuZ = 30;
constexpr float kExitMenuGlobalZ = 10;
constexpr int kHomeMove = 0;  // the home button is the first move; the rest sit in "levelAni"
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
    parts_[i] = *kParts[i].child ? ownedRoot_->getChildByName(kParts[i].child) : ownedRoot_.get();
    pendingTimelines_[i] = stage::Timeline::load(kParts[i].timeline);
  }
  for (std::size_t i = 0; i < kHubMoves.size(); ++i)
    if (i != kHomeMove && parts_[LevelButtons]) buttons_[i] = parts_[LevelButtons]->getChildByName(kHubMoves[i].button);
  ownedHome_ = stage::Sprite::create(hub_assets::home);
  if (ownedHome_) ownedHome_->setName(kHubMoves[kHomeMove].button);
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
    buttons_[kHomeMove] = add(std::move(ownedHome_), kHomeZ);
  }
  for (std::size_t i = 0; i < kParts.size(); ++i) {
    if (!parts_[i] || !pendingTimelines_[i]) continue;
    timelines_[i] = static_cast<stage::Timeline*>(parts_[i]->runAction(std::move(pendingTimelines_[i])));
  }
  if (auto exit = exitMenu::createExitMenu(nullptr, this)) {
    exit->setGlobalZOrder(kExitMenuGlobalZ);
    exitMenu_ = add(std::move(exit), kExitMenuZ);
  }
  loadAd::onEnter();
}

void GamePlaySceneSelection::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  stopAllEffect();
  runAction(stage::Sequence::create(stage::DelayTime::create(kSettleDelay), stage::CallFunc::create([this] {
                                      for (std::size_t i = 0; i < kParts.size(); ++i)
                                        if (timelines_[i] && kParts[i].animation)
                                          timelines_[i]->play(kParts[i].animation, true);
                                    })));
}

bool GamePlaySceneSelection::hits(const stage::Node* button, const stage::Touch& touch) const {
  if (!button || !button->parent()) return false;
  return button->boundingBox().contains(button->parent()->convertToNodeSpace(touch.location));
}

bool GamePlaySceneSelection::onTouchBegan(const stage::Touch& touch) {
  if (!isSceneTouchEnable()) return false;
  if (sparkle_) {
    sparkle_->setPosition(convertToNodeSpace(touch.location));
    sparkle_->start();
  }
  for (std::size_t i = 0; i < kHubMoves.size(); ++i) {
    if (!hits(buttons_[i], touch)) continue;
    const HubMove& move = kHubMoves[i];
    if (!move.makeScene) {
      answerWithoutMove(buttons_[i]);
      return true;
    }
    leaveTo(move.makeScene, {.interstitial = move.interstitial, .sound = hub_assets::buttonSound});
    return move.claimsTouch;
  }
  return true;
}

void GamePlaySceneSelection::onTouchMoved(const stage::Touch& touch) {
  if (sparkle_) sparkle_->setPosition(convertToNodeSpace(touch.location));
}

void GamePlaySceneSelection::onTouchEnded(const stage::Touch&) {
  if (sparkle_) sparkle_->stop();
}

void GamePlaySceneSelection::answerWithoutMove(stage::Node* button) {
  using namespace stage;
  playEffect(hub_assets::buttonSound);
  // A second tap during the bounce starts it afresh from the button's own size.
  constexpr int kBounceTag = 7;
  button->stopActionByTag(kBounceTag);
  button->setScale(1);
  Action* bounce = button->runAction(Sequence::create(EaseCubicOut::create(ScaleTo::create(0.12, 1.12f)),
                                                      EaseCubicInOut::create(ScaleTo::create(0.18, 1.0f))));
  bounce->setTag(kBounceTag);
}

}  // namespace tutu
