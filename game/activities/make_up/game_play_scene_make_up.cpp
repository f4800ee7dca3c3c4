// The make-up scene: set-up, the intro, the idle chatter, the category buttons and the
// paged item grid. The tools themselves are in make_up_tools.cpp.
#include "game/activities/make_up/game_play_scene_make_up.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/scene_base/steps.h"
#include "stage/action/actions.h"
#include "stage/action/composite.h"
#include "stage/node/sprite.h"
#include "stage/particle/particle_system.h"

namespace tutu {

using namespace make_up;

namespace {
// Looks up the table's nodes once in init(), which fails if one is missing, so later handlers use
// them unchecked. The intro then switches the category buttons on. From there a touch on a button
// sets categoryIndex_, an arrow sets gridPage_, and both redraw the grid through gridFun(), which
// reads those two fields. Tapping a visible icon goes to pickItem() or, for a stone, pickStone();
// later touches pick up, drag and release tools according to the flags in tools_.
constexpr stage::Vec2 kHomeAt{40, 350};
constexpr stage::Vec2 kCameraAt{40, 420};
constexpr stage::Vec2 kSoundButtonAt{40, 490};
constexpr stage::Vec2 kNextAt{40, 560};
constexpr int kButtonZ = 1;
constexpr int kIconZ = 2;
constexpr int kToolSparkleZ = 6;
constexpr stage::Vec2 kSparkleRest{480, 320};
constexpr stage::Vec2 kCrossAt{130, 70};
constexpr stage::Vec2 kSaveAt{830, 70};
constexpr const char* kFacePart = "facePartBone";

// A layer's own name: the last part of its path.
const char* baseName(const char* path) {
  // The result points into the path itself, so it lives as long as the path. "lipsBone/lipss"
  // gives "lipss"; "blushOn" has no slash and comes back whole.
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}
}  // namespace

GamePlaySceneMakeUp::GamePlaySceneMakeUp()
    : ActivityFrame({.id = SceneId::MakeUp,
                     .layerName = "GamePlaySceneMakeUp",
                     .owner = "make-up",
                     .soundButtonAt = kSoundButtonAt,
                     .greeting = make_up_assets::greeting,
                     .layout = make_up_assets::layout,
                     .sparkle = SparkleStart::WhenKept}) {}
GamePlaySceneMakeUp::~GamePlaySceneMakeUp() = default;

bool GamePlaySceneMakeUp::init() {
  if (!initFrame()) return false;
  stage::Node* home = makeButton("home", frame_assets::home, kHomeAt, kButtonZ);
  stage::Node* camera = makeButton("camera", frame_assets::camera, kCameraAt, kButtonZ);
  stage::Node* next = makeButton("next", frame_assets::next, kNextAt, kButtonZ);
  if (auto sparkle = stage::ParticleSystem::create(make_up_assets::sparkle)) {
    sparkle->setName("toolSparkle");
    sparkle->stop();
    toolSparkle_ = add(std::move(sparkle), kToolSparkleZ);
  }
  // onEnter() uses the sparkle without a check, so a failed load has to stop set-up here.
  if (!toolSparkle_) return false;
  if (!findNodes()) return false;

  PhotoSetup setup;
  setup.hiddenForPicture = {girlBtns_};
  setup.crossAt = kCrossAt;
  setup.saveAt = kSaveAt;
  setControls(next, home, camera, std::move(setup));
  return rig_.complete();
}

// A lookup can leave a null pointer, so nodes found here are not dereferenced until
// rig_.complete() has passed; lookups below a parent test that parent first.
bool GamePlaySceneMakeUp::findNodes() {
  stage::Node* root = layoutRoot();
  shineStar_ = rig_.need<stage::ParticleSystem>(root, "shineStar");
  girl_ = rig_.need(root, "girl");
  girlBtns_ = rig_.need(root, "girlBtns");
  curtains_ = rig_.need(root, "curtains");
  itemsGrid_ = rig_.need(root, "itemsGrid");
  up_ = rig_.need(root, "up");
  down_ = rig_.need(root, "down");
  selecstones_ = rig_.need<stage::Sprite>(root, "selecstones");
  selecShadow1_ = rig_.need(root, "selecShadow1");
  selecShadow2_ = rig_.need(root, "selecShadow2");
  for (std::size_t t = 0; t < kToolNodes.size(); ++t) toolNodes_[t] = rig_.need<stage::Sprite>(root, kToolNodes[t]);
  for (std::size_t d = 0; d < dummies_.size(); ++d) {
    dummies_[d].name = kTargetAreas[d];
    dummies_[d].node = rig_.need(root, kTargetAreas[d]);
  }
  for (std::size_t i = 0; i < categoryButtons_.size(); ++i)
    categoryButtons_[i] = girlBtns_ ? rig_.need(girlBtns_, "btn" + std::to_string(i)) : nullptr;
  stage::Node* face = girl_ ? rig_.need(girl_, kFacePart) : nullptr;
  for (std::size_t l = 0; l < kFaceLayers.size(); ++l) {
    layers_[l].node = face ? rig_.need<stage::Sprite>(face, kFaceLayers[l]) : nullptr;
    // The rules in kModes name layers without their bones, so "shadowBone/lashes_0" is stored as
    // "lashes_0" for layer() to match.
    layers_[l].name = baseName(kFaceLayers[l]);
  }
  hints_ = rig_.timeline(root, make_up_assets::layout);
  girlTimeline_ = rig_.timeline(girl_, make_up_assets::girl);
  buttonsTimeline_ = rig_.timeline(girlBtns_, make_up_assets::buttons);
  curtainsTimeline_ = rig_.timeline(curtains_, make_up_assets::curtains);
  if (!rig_.complete()) return false;

  shineStar_->stop();
  for (stage::Node* t : toolNodes_) t->setVisible(false);
  return true;
}

// A category's icons are made the first time it is shown: decoding all forty-eight while
// the scene is created would add a third to the wait before the curtains.
void GamePlaySceneMakeUp::makeIcons(int category) {
  auto& made = icons_[static_cast<std::size_t>(category)];
  // A first icon already in place means the category was built earlier, so turning a page or
  // coming back adds no second set.
  if (made.front()) return;
  const Category& c = kCategories[static_cast<std::size_t>(category)];
  for (int n = 1; n <= make_up_assets::itemsPerFamily; ++n) {
    auto sprite = stage::Sprite::create(c.iconFolder + std::to_string(n) + ".png");
    // A picture that fails to load leaves its entry null; gridFun(), hideIcons() and pickIcon()
    // all test for that.
    if (!sprite) continue;
    sprite->setName(std::string("icon_") + c.name + "_" + std::to_string(n));
    // Items 1 and 5 both land in slot 0, 4 and 8 in slot 3. The two pages lie on top of each other
    // and only visibility tells them apart.
    sprite->setPosition(kSlots[static_cast<std::size_t>((n - 1) % kSlotsPerPage)]);
    sprite->setVisible(false);
    made[static_cast<std::size_t>(n - 1)] = add(std::move(sprite), kIconZ);
  }
}

stage::Sprite* GamePlaySceneMakeUp::layer(const char* name) const {
  for (const NamedLayer& l : layers_)
    if (std::string_view(l.name) == name) return l.node;
  return nullptr;
}

stage::Node* GamePlaySceneMakeUp::targetArea(const char* name) const {
  for (const NamedArea& a : dummies_)
    if (std::string_view(a.name) == name) return a.node;
  return nullptr;
}

// Lipstick and Gloss both name "lipStick", so they get the same sprite; which of them acts depends
// on its enabled flag, not on the node.
stage::Sprite* GamePlaySceneMakeUp::tool(const ModeRule& rule) const {
  for (std::size_t t = 0; t < kToolNodes.size(); ++t)
    if (std::string_view(kToolNodes[t]) == rule.tool) return toolNodes_[t];
  return nullptr;
}

// ---- entering and the intro ----

void GamePlaySceneMakeUp::onEnter() {
  enterFrame();
  for (stage::Node* n : {itemsGrid_, up_, down_, static_cast<stage::Node*>(selecstones_), selecShadow1_, selecShadow2_})
    n->setVisible(false);
  toolSparkle_->setPosition(kSparkleRest);
  toolSparkle_->stop();
  startIdleVoices();
  loadAd::onEnter();
}

// The first line comes after 1 + 2 = 3 seconds and the next ones every 13, since the 10 second
// rest runs into the loop's opening wait. speechIndex_ carries the choice from one call to the
// other.
void GamePlaySceneMakeUp::startIdleVoices() {
  Steps loop;
  wait(loop, timing::idleFirst);
  call(loop, [this] { speechIndex_ = std::rand() % make_up_assets::idleVoiceCount; });
  wait(loop, timing::idleChoose);
  call(loop, [this] { playEffect(make_up_assets::idleVoicePrefix + std::to_string(speechIndex_) + ".mp3"); });
  wait(loop, timing::idleRest);
  runAction(stage::RepeatForever::create(sequence(std::move(loop))));
}

void GamePlaySceneMakeUp::onEnterTransitionDidFinish() {
  ActivityFrame::onEnterTransitionDidFinish();
  Steps intro;
  call(intro, [this] {
    girlTimeline_.play(anim::idle, true);
    curtainsTimeline_.play(anim::curtains, true);
    buttonsTimeline_.play(anim::buttonsArrive, false);
  });
  // categoryEnabled_ starts all false, so the buttons ignore touches for these 1.5 seconds while
  // they arrive.
  wait(intro, timing::buttonsWake);
  call(intro, [this] {
    buttonsTimeline_.play(anim::buttonsInvite, true);
    categoryEnabled_.fill(true);
  });
  runAction(sequence(std::move(intro)));
}

// ---- touches ----

bool GamePlaySceneMakeUp::holdsTool() const {
  return std::any_of(tools_.begin(), tools_.end(), [](const ToolState& t) { return t.grabbed; });
}

// Picking up a tool or choosing a category does not end the handling: the same touch goes on to
// the arrows and the icons. A touch that hits nothing is still kept.
bool GamePlaySceneMakeUp::playTouchBegan(stage::Vec2 p) {
  for (Mode m : kPickUpOrder) {
    const ModeRule& r = rule(m);
    if (state(m).enabled && hitsNode(tool(r), p)) pickUp(r);
  }
  if (!categoryLock_)
    for (int i = 0; i < kCategoryCount; ++i)
      if (categoryEnabled_[static_cast<std::size_t>(i)] && hitsNode(categoryButtons_[static_cast<std::size_t>(i)], p))
        chooseCategory(i);
  // The page arrows only turn the page: no sparkle, and the touch is not kept.
  if (up_->isVisible() && hitsNode(up_, p)) {
    turnPage((gridPage_ + 1) % kPageCount);
    return false;
  }
  if (down_->isVisible() && hitsNode(down_, p)) {
    // Wrapped by hand because -1 % 2 is -1 in C++. With two pages, both arrows swap 0 and 1.
    turnPage(gridPage_ == 0 ? kPageCount - 1 : gridPage_ - 1);
    return false;
  }
  pickIcon(p);
  return true;
}

void GamePlaySceneMakeUp::playTouchMoved(const stage::Touch& touch, stage::Vec2 p) {
  for (Mode m : kDragOrder)
    if (state(m).enabled && state(m).grabbed) drag(rule(m), p, touch.location);
}

void GamePlaySceneMakeUp::playTouchEnded() {
  // Unlike dragging, this asks only for grabbed, so a held tool is let go even if its mode is no
  // longer enabled.
  for (Mode m : kReleaseOrder)
    if (state(m).grabbed) release(rule(m));
}

// ---- categories and the grid ----

void GamePlaySceneMakeUp::chooseCategory(int category) {
  girlTimeline_.play(anim::idle, true);
  buttonsTimeline_.gotoFrameAndPause(kButtonsRestFrame);
  disarmTools();
  moveGirl(kTableView);
  for (const ModeRule& r : kModes) tool(r)->setPosition(r.home);
  categoryIndex_ = category;
  playEffect(make_up_assets::buttonSound);
  gridFun();
}

void GamePlaySceneMakeUp::turnPage(int page) {
  gridPage_ = page;
  playEffect(make_up_assets::buttonSound);
  gridFun();
}

// Hides everything first, then shows one page: page 1 gives items 4 * 1 + 1 to 4 * 1 + 4, that is
// 5 to 8. makeIcons() must come before the lookup, as a category not yet built holds only nulls.
void GamePlaySceneMakeUp::gridFun() {
  itemsGrid_->setVisible(true);
  up_->setVisible(true);
  down_->setVisible(true);
  hideIcons();
  makeIcons(categoryIndex_);
  for (int slot = 1; slot <= kSlotsPerPage; ++slot)
    if (stage::Sprite* s = icon(categoryIndex_, kSlotsPerPage * gridPage_ + slot)) s->setVisible(true);
}

void GamePlaySceneMakeUp::gridFunOut() {
  itemsGrid_->setVisible(false);
  up_->setVisible(false);
  down_->setVisible(false);
  hideIcons();
}

// Goes through all categories because categoryIndex_ already names the new one when gridFun()
// calls this.
void GamePlaySceneMakeUp::hideIcons() {
  for (auto& category : icons_)
    for (stage::Sprite* s : category)
      if (s) s->setVisible(false);
}

// Icons of every category share the same four slots, so the visibility test is what limits a hit
// to the page on show. The first match wins and items count from 1.
bool GamePlaySceneMakeUp::pickIcon(stage::Vec2 p) {
  for (int page = 0; page < kPageCount; ++page)
    for (int slot = 1; slot <= kSlotsPerPage; ++slot)
      for (int category : kIconTestOrder) {
        const int item = kSlotsPerPage * page + slot;
        stage::Sprite* s = icon(category, item);
        if (!s || !s->isVisible() || !hitsNode(s, p)) continue;
        // Stones must branch off before modeOf(), which returns null for them; the other five
        // categories each have a rule, so dereferencing its result holds.
        if (category == kStoneCategory)
          pickStone(item);
        else
          pickItem(*modeOf(category), item);
        return true;
      }
  return false;
}

}  // namespace tutu
