// The dress-up scene: set-up, the intro, the idle voices, the grid and putting clothes on,
// all walked from the wardrobe's tables.
#include "game/activities/dress_up/game_play_scene_dress_up.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "game/scene_base/steps.h"
#include "stage/action/actions.h"
#include "stage/action/composite.h"
#include "stage/node/sprite.h"
#include "stage/particle/particle_system.h"

namespace tutu {

using namespace dress_up;

namespace {
// The four frame buttons stand in one column at x = 45, each 70 above the last: 50, 120, 190, 260.
constexpr stage::Vec2 kHomeAt{45, 50};
constexpr stage::Vec2 kSoundButtonAt{45, 120};
constexpr stage::Vec2 kCameraAt{45, 190};
constexpr stage::Vec2 kNextAt{45, 260};
constexpr int kButtonZ = 1;
constexpr int kIconZ = 2;
constexpr stage::Vec2 kCrossAt{130, 70};
constexpr stage::Vec2 kSaveAt{830, 70};
constexpr const char* kIdle = "see";
constexpr const char* kCurtainsAnimation = "curtainsAni";
constexpr const char* kBarArrives = "animation1";
constexpr const char* kBarWaits = "animation2";

// No range check: a negative index would wrap to a huge one, so callers pass 0 and up, and turn an
// item number into item - 1 first.
std::size_t at(int i) { return static_cast<std::size_t>(i); }
}  // namespace

GamePlaySceneDressUp::GamePlaySceneDressUp()
    : ActivityFrame({.id = SceneId::DressUp,
                     .layerName = "GamePlaySceneDressUp",
                     .owner = "dress-up",
                     .soundButtonAt = kSoundButtonAt,
                     .music = dress_up_assets::music,
                     .greeting = dress_up_assets::startVoice,
                     .layout = dress_up_assets::layout,
                     .sparkle = SparkleStart::WhenKept}) {}
GamePlaySceneDressUp::~GamePlaySceneDressUp() = default;

// Order matters: findNodes() must fill categoryBar_ before the photo set-up copies the pointer.
// Icons are made after findNodes() has given its verdict, so the closing rig_.complete() is what
// lets a missing icon picture fail the set-up.
bool GamePlaySceneDressUp::init() {
  if (!initFrame()) return false;
  stage::Node* home = makeButton("home", dress_up_assets::home, kHomeAt, kButtonZ);
  stage::Node* next = makeButton("next", dress_up_assets::next, kNextAt, kButtonZ);
  stage::Node* camera = makeButton("camera", dress_up_assets::camera, kCameraAt, kButtonZ);
  if (!home || !next || !camera) return false;
  if (!findNodes()) return false;
  makeIcons();

  PhotoSetup setup;
  setup.hiddenForPicture = {categoryBar_};
  setup.crossAt = kCrossAt;
  setup.saveAt = kSaveAt;
  setControls(next, home, camera, std::move(setup));
  return rig_.complete();
}

// The walk goes on past a missing node and gives one verdict at the end. Parents come before what
// hangs below them: girl_ before her layers, categoryBar_ before its buttons.
bool GamePlaySceneDressUp::findNodes() {
  stage::Node* root = layoutRoot();
  shineStar_ = rig_.need<stage::ParticleSystem>(root, "shineStar");
  if (shineStar_) shineStar_->stop();
  girl_ = rig_.need(root, "girl");
  for (std::size_t i = 0; i < kCategories.size(); ++i) {
    const Category& c = kCategories[i];
    const auto worn = c.wornLayers();
    // Slots of layers_ past the category's worn layers stay null: the dress fills one of four.
    // putOn() walks the same span, so it does not reach them.
    for (std::size_t k = 0; k < worn.size(); ++k) layers_[i][k] = rig_.need<stage::Sprite>(girl_, worn[k].path);
    previews_[i] = rig_.need<stage::Sprite>(root, c.previewNode);
  }
  categoryBar_ = rig_.need(root, "girlBtns");
  curtains_ = rig_.need(root, "curtains");
  girlTimeline_ = rig_.timeline(girl_, dress_up_assets::girl);
  curtainsTimeline_ = rig_.timeline(curtains_, dress_up_assets::curtains);
  barTimeline_ = rig_.timeline(categoryBar_, dress_up_assets::categoryBar);
  for (int i = 0; i < kCategoryCount; ++i) categoryButtons_[at(i)] = rig_.need(categoryBar_, "btn" + std::to_string(i));
  itemsGrid_ = rig_.need(root, "itemsGrid");
  up_ = rig_.need(root, "up");
  down_ = rig_.need(root, "down");
  return rig_.complete();
}

void GamePlaySceneDressUp::makeIcons() {
  for (int page = 0; page < kPageCount; ++page) {
    for (int slot = 0; slot < kSlotsPerPage; ++slot) {
      // Item numbers start at 1 and undo pageOf() and slotOf(): page 1, slot 2 gives 1 * 4 + 2 + 1
      // = 7, and 7 maps back to page 1, slot 2.
      const int n = page * kSlotsPerPage + slot + 1;
      for (std::size_t i = 0; i < kCategories.size(); ++i) {
        auto sprite = stage::Sprite::create(picture(kCategories[i].iconFolder, n));
        if (!sprite) {
          rig_.need(nullptr, picture(kCategories[i].iconFolder, n));  // reported with the layout's gaps
          continue;
        }
        sprite->setName(std::string("icon_") + kCategories[i].name + "_" + std::to_string(n));
        sprite->setPosition(kSlots[at(slot)]);
        // Ten icons share each slot, five categories times two pages, so they start hidden and
        // gridFun() picks the one to show.
        sprite->setVisible(false);
        icons_[i][at(n - 1)] = add(std::move(sprite), kIconZ);
      }
    }
  }
}

// Item runs from 1 to kItemsPerCategory. The result is null where the icon's picture could not be
// made.
stage::Sprite* GamePlaySceneDressUp::icon(int category, int item) const { return icons_[at(category)][at(item - 1)]; }

void GamePlaySceneDressUp::onEnter() {
  enterFrame();
  gridFunOut();
  for (stage::Sprite* preview : previews_) preview->setVisible(false);
  startIdleVoices();
  loadAd::onEnter();
}

void GamePlaySceneDressUp::startIdleVoices() {
  using namespace stage;
  Steps steps;
  wait(steps, timing::voiceChoice);
  // Kept in a member because a later step speaks it. The remainder is 0 to 3, matching the four
  // voice files. One round lasts 1 + 2 + 10 = 13 s, so lines come at 3 s, 16 s, 29 s.
  call(steps, [this] { speechIndex_ = std::rand() % dress_up_assets::idleVoiceCount; });
  wait(steps, timing::voiceSaid);
  call(steps, [this] { playEffect(dress_up_assets::idleVoiceFolder + std::to_string(speechIndex_) + ".mp3"); });
  wait(steps, timing::voiceQuiet);
  runAction(RepeatForever::create(sequence(std::move(steps))));
}

void GamePlaySceneDressUp::onEnterTransitionDidFinish() {
  ActivityFrame::onEnterTransitionDidFinish();
  Steps intro;
  // Category buttons ignore touches until the second step, 1 s on, when the bar's arrival gives
  // way to its waiting loop.
  call(intro, [this] {
    girlTimeline_.play(kIdle, true);
    curtainsTimeline_.play(kCurtainsAnimation, true);
    barTimeline_.play(kBarArrives, false);
  });
  wait(intro, timing::barArrives);
  call(intro, [this] {
    barTimeline_.play(kBarWaits, true);
    categoryEnabled_.fill(true);
  });
  runAction(sequence(std::move(intro)));
}

// ---- touches ----

bool GamePlaySceneDressUp::playTouchBegan(stage::Vec2 p) {
  // A hit does not end the touch: it goes on to the arrows and icons, which gridFun() has just
  // shown.
  for (int i = 0; i < kCategoryCount; ++i)
    if (!categoryLock_ && categoryEnabled_[at(i)] && hitsNode(categoryButtons_[at(i)], p)) chooseCategory(i);

  // The page arrows turn the page and nothing else: no sparkle, the touch left unclaimed.
  if (up_->isVisible() && hitsNode(up_, p)) {
    gridPage_ = (gridPage_ + 1) % kPageCount;
    playEffect(dress_up_assets::buttonSound);
    gridFun();
    return false;
  }
  if (down_->isVisible() && hitsNode(down_, p)) {
    // Page 0 is handled apart because (0 - 1) % 2 is -1 in C++, not the last page.
    gridPage_ = gridPage_ == 0 ? kPageCount - 1 : gridPage_ - 1;
    playEffect(dress_up_assets::buttonSound);
    gridFun();
    return false;
  }

  // Only the shown page of the chosen category is visible, so at most one icon is hit.
  for (int i = 0; i < kCategoryCount; ++i)
    for (int n = 1; n <= kItemsPerCategory; ++n)
      if (stage::Sprite* s = icon(i, n); s && s->isVisible() && hitsNode(s, p)) pick(i, n);
  return true;
}

// ---- the grid ----

void GamePlaySceneDressUp::chooseCategory(int i) {
  // Stops the bar's waiting loop; the end of a pick's reaction starts it again.
  barTimeline_.gotoFrameAndPause(kBarRestFrame);
  categoryIndex_ = i;
  playEffect(dress_up_assets::buttonSound);
  gridFun();
}

// One pass shows the new four and hides the old: category 1 on page 1 leaves only dresses 5 to 8
// visible. Both choosing a category and turning a page come through here.
void GamePlaySceneDressUp::gridFun() {
  itemsGrid_->setVisible(true);
  up_->setVisible(true);
  down_->setVisible(true);
  for (int i = 0; i < kCategoryCount; ++i)
    for (int n = 1; n <= kItemsPerCategory; ++n)
      if (stage::Sprite* s = icon(i, n)) s->setVisible(i == categoryIndex_ && pageOf(n) == gridPage_);
}

// The chosen category and page are left alone, so the next gridFun() opens on the same page.
void GamePlaySceneDressUp::gridFunOut() {
  itemsGrid_->setVisible(false);
  up_->setVisible(false);
  down_->setVisible(false);
  for (const auto& category : icons_)
    for (stage::Sprite* s : category)
      if (s) s->setVisible(false);
}

// ---- picking and putting on ----

void GamePlaySceneDressUp::pick(int category, int item) {
  using namespace stage;
  // Two chains start here, one on the preview and one on the dancer. For a dress: worn at 0.5 s,
  // dance at 0.7 s, idle again at 0.7 + 2.5 = 3.2 s.
  const Category& c = kCategories[at(category)];
  // Hiding the icons at once also keeps the touch loop that called this from finding a second one
  // to pick.
  gridFunOut();
  playEffect(dress_up_assets::buttonSound);
  // Held until putOn(). With the grid hidden and the bar locked, no other pick can start while a
  // preview is in flight, so its one sprite per category is not reused midway.
  categoryLock_ = true;
  // Stored counting from 0: item 3 is written as 2. Trousers have no key and skip this.
  if (c.key) write(*c.key, item - 1);

  Sprite* preview = previews_[at(category)];
  preview->setPicture(picture(c.previewFolder, item));
  preview->setVisible(true);
  pulseCamera();
  barTimeline_.gotoFrameAndPause(kBarRestFrame);
  preview->runAction(Sequence::create(MoveTo::create(timing::flight, c.previewTarget),
                                      CallFunc::create([this, category, item] { putOn(category, item); })));

  // Runs beside any reaction still going on: the later "see" of an earlier pick may cut
  // this dance short, and this one's may cut the next.
  Steps reaction;
  // Longer than the flight by 0.2 s, so she already wears the item when the dance begins.
  wait(reaction, timing::beforeDance);
  call(reaction, [this, dance = c.dance] { girlTimeline_.play(dance, false); });
  wait(reaction, c.danceSeconds);
  call(reaction, [this] {
    girlTimeline_.play(kIdle, true);
    barTimeline_.play(kBarWaits, true);
  });
  girl_->runAction(sequence(std::move(reaction)));
}

// Runs when the flight ends, while the dancer's own chain is still waiting to start the dance.
void GamePlaySceneDressUp::putOn(int category, int item) {
  const Category& c = kCategories[at(category)];
  shineStar_->start();
  playEffect(c.voice);
  playEffect(c.sound);
  const auto worn = c.wornLayers();
  for (std::size_t k = 0; k < worn.size(); ++k) {
    stage::Sprite* layer = layers_[at(category)][k];
    // The same item number is used in each layer's own folder: shoes 3 sets 3.png from both the
    // right and the left folder.
    layer->setPicture(picture(worn[k].folder, item));
    if (worn[k].shownWhenWorn) layer->setVisible(true);
  }
  stage::Sprite* preview = previews_[at(category)];
  preview->setVisible(false);
  // The next flight starts from this spot, whichever icon is tapped; without the move it would
  // start at the target and show no flight.
  preview->setPosition(kPreviewRest);
  // The bar opens again here, before the dance, so a new pick can begin while she is still
  // dancing.
  categoryLock_ = false;
}

}  // namespace tutu
