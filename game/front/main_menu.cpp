// The main menu.
#include "game/front/main_menu.h"

#include "game/core/host_messages.h"
#include "game/scene_base/routes.h"
#include "protocol/settings_keys.h"
#include "stage/action/actions.h"
#include "stage/action/composite.h"
#include "stage/director/director.h"
#include "stage/layout/layout_reader.h"
#include "stage/layout/timeline.h"
#include "stage/node/sprite.h"
#include "stage/particle/particle_system.h"
#include "stage/resource/files.h"

namespace tutu {

namespace {

constexpr const char* kBurstChild = "Particle_5";
constexpr stage::Vec2 kSoundButtonAt{66, 67};
constexpr stage::Vec2 kBackdropAt{0, 640};
constexpr float kBackdropScaleX = 9.8f, kBackdropScaleY = 10;
constexpr int kBackdropZ = 20;
constexpr int kPanelZ = 30;

// The dancer's round is 12.5 s, the little girl's about 9.2 s, so they rarely move together.
constexpr std::array<DanceBeat, 4> kDancerBeats = {{
    {1.0, "dance2", menu_assets::giggles},
    {3.0, "dance1", menu_assets::kiss},
    {2.5, "dance3", menu_assets::wow},
    {4.0, "dance4", menu_assets::wow},
}};
constexpr double kDancerTail = 2.0;
constexpr std::array<DanceBeat, 3> kBabyGirlBeats = {{
    {1.0, "breathing", menu_assets::giggles},
    {3.333, "dance1", menu_assets::kiss},
    {2.0, "dance2", menu_assets::wow},
}};
constexpr double kBabyGirlTail = 2.8333;

// The three buttons loop their invitation once the greeting has played.
struct Invitation {
  MainMenu::Part part;
  const char* animation;
};
constexpr std::array<Invitation, 3> kInvitations = {{
    {MainMenu::MoreGames, "moreGamesANi"},
    {MainMenu::Play, "playAni"},
    {MainMenu::Title, "titleAni"},
}};

}  // namespace

MainMenu::MainMenu() = default;
MainMenu::~MainMenu() = default;

bool MainMenu::init() {
  if (!loadAd::init()) return false;
  setName("MainMenu");
  // The menu fits itself under the banner when it is entered, once banners are allowed.
  standardSetup({.touchListener = true, .fitUnderBanner = false});

  ownedRoot_ = stage::loadLayout(menu_assets::layout);
  if (!ownedRoot_) return false;
  for (std::size_t i = 0; i < kParts.size(); ++i) {
    const MenuPart& part = kParts[i];
    nodes_[i] = *part.child ? rig_.need(ownedRoot_.get(), part.child) : ownedRoot_.get();
    timelines_[i] = rig_.timeline(nodes_[i], part.timeline);
  }
  rig_.complete();  // a menu with gaps still plays what it has
  burst_ = dynamic_cast<stage::ParticleSystem*>(ownedRoot_->findDescendant(kBurstChild));
  if (burst_) burst_->stop();
  overlayOpen_ = false;
  titleReady_ = false;
  return true;
}

void MainMenu::onEnter() {
  playbackGroundMusic(menu_assets::music);
  addSoundButton(kSoundButtonAt, this);

  if (ownedRoot_) add(std::move(ownedRoot_), 0);
  rig_.attachTimelines();

  // Lies above the canvas: it only shows in the strip the banner squeeze frees.
  auto backdrop = stage::Sprite::create(menu_assets::backdrop);
  if (backdrop) {
    backdrop->setName("backdrop");
    backdrop->setAnchorPoint({0, 0});
    backdrop->setPosition(kBackdropAt);
    backdrop->setScale(kBackdropScaleX, kBackdropScaleY);
    backdrop_ = add(std::move(backdrop), kBackdropZ);
  }

  write(keys::bannerAllowed, true);
  // The panel reads the promotion state the host side left and sends its checks now, once
  // banners are allowed; the overlay flags it sets are reset for the menu right after.
  std::unique_ptr<mainAd> panel = mainAd::createmainAd(nullptr, this);
  write(keys::isAdShowing, false);
  write(keys::isOnMain, true);
  SendMessageWithParams(messages::hideAd);
  stretchBack(this);
  // Added before the menu fits itself under the banner, so the panel is squeezed with it.
  if (panel) panel_ = add(std::move(panel), kPanelZ);
  setSceneScale(this);

  loadAd::onEnter();
}

void MainMenu::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  stopAllEffect();
  runAction(
      stage::Sequence::create(stage::DelayTime::create(kStartUpDelay), stage::CallFunc::create([this] { startUp(); })));
  danceLoop(Girl, kDancerBeats, kDancerTail);
  danceLoop(BabyGirl, kBabyGirlBeats, kBabyGirlTail);
}

void MainMenu::startUp() {
  playEffect(menu_assets::welcome);
  for (const Invitation& invitation : kInvitations) timelines_[invitation.part].play(invitation.animation, true);
  titleReady_ = true;
}

template <std::size_t N>
void MainMenu::danceLoop(Part dancer, const std::array<DanceBeat, N>& beats, double tail) {
  std::vector<stage::FiniteActionPtr> round;
  for (const DanceBeat& beat : beats) {
    round.push_back(stage::DelayTime::create(beat.wait));
    round.push_back(stage::CallFunc::create([this, dancer, beat] {
      timelines_[dancer].play(beat.animation, false);
      playEffect(beat.sound);
    }));
  }
  round.push_back(stage::DelayTime::create(tail));
  runAction(stage::RepeatForever::create(std::make_unique<stage::Sequence>(std::move(round))));
}

bool MainMenu::hits(Part part, const stage::Touch& touch) const {
  const stage::Node* node = nodes_[part];
  if (!node || !node->parent()) return false;
  return node->boundingBox().contains(node->parent()->convertToNodeSpace(touch.location));
}

bool MainMenu::onTouchBegan(const stage::Touch& touch) {
  overlayOpen_ = read(keys::isAdShowing, false);
  if (!isSceneTouchEnable() || overlayOpen_) return false;

  if (hits(MoreGames, touch)) openMoreGames();
  if (hits(Play, touch)) {
    play();
    return false;
  }
  if (hits(Title, touch) && titleReady_) touchTitle();
  return true;
}

void MainMenu::openMoreGames() {
  stopAllEffect();
  playEffect(menu_assets::buttonSound);
  stage::files().openURL(kMoreGamesUrl);
}

void MainMenu::play() {
  stopAllEffect();
  playEffect(menu_assets::buttonSound);
  overlayOpen_ = true;  // nothing else is taken from now on
  if (burst_) burst_->start();
  write(keys::firstLoad, false);

  stage::director().eventDispatcher().removeAllEventListeners();
  stopAllActions();
  stopAllEffect();
  loadBannerAd(this);
  write(keys::isOnMain, false);
  SendMessageWithParams(messages::showAd);
  SendMessageWithParams(messages::requestAdMobInterstitial);
  playEffect(menu_assets::buttonSound);
  runScene(newScene(SceneId::Hub));
}

void MainMenu::touchTitle() {
  titleReady_ = false;
  if (burst_) burst_->start();
  const TimelineRef title = timelines_[Title];
  title.gotoFrameAndPause(kTitleTouchFrame);
  playEffect(menu_assets::titleWelcome);
  nodes_[Title]->runAction(stage::Sequence::create(stage::CallFunc::create([title] { title.play("onTouch", false); }),
                                                   stage::DelayTime::create(kTitleRest),
                                                   stage::CallFunc::create([this] { titleReady_ = true; })));
}

}  // namespace tutu
