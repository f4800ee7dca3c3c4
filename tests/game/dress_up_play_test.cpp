// The dress-up played as a child plays it: every kind of clothing put on, the pages of the
// grid, the moments when the bar does not answer, the flights of the previews.
#include <gtest/gtest.h>

#include "protocol/settings_keys.h"
#include "stage/particle/particle_system.h"
#include "tests/game/dress_up_play.h"

namespace tutu::testing {
namespace {

using dress_up::kCategories;

// The layers are found by their own names, deep under the bones.
const std::string kGirl;

class DressUpPlay : public ::testing::TestWithParam<int> {};

TEST_P(DressUpPlay, SheWearsOneItemOfEveryCategoryAndThePicksAreStored) {
  DressUpVisit visit(GetParam());
  visit.game.advance(kBarReady);
  // Before anything is picked she wears the layout's outfit: no earrings, dress, skirt or shoes
  // of the wardrobe yet.
  for (const char* layer :
       {"earRing", "earRing_0", "upperDress", "upperDress1", "rightPent", "rightShoes", "leftShoes"})
    EXPECT_FALSE(visit.visible(layer)) << layer;

  struct Pick {
    int category;
    int item;
    std::vector<std::pair<std::string, std::string>> layers;  // layer, the picture it wears
    const char* key;                                          // null: nothing stored
  };
  const std::vector<Pick> picks = {
      {0, 2, {{"earRing", "dressUp/earRings/2.png"}, {"earRing_0", "dressUp/earRings/2.png"}}, "earRings"},
      {1, 7, {{"upperDress", "dressUp/upperDress/7.png"}}, "dress"},
      {2, 3, {{"upperDress1", "dressUp/firak/3.png"}}, "firak"},
      {3, 8, {{"rightShoes", "dressUp/rightShoes/8.png"}, {"leftShoes", "dressUp/leftShoes/8.png"}}, "shoes"},
      {4,
       5,
       {{"rightPent", "dressUp/pents/right/5.png"},
        {"rightPent1", "dressUp/pents/right1/5.png"},
        {"leftPent", "dressUp/pents/left/5.png"},
        {"leftPent1", "dressUp/pents/left1/5.png"}},
       nullptr},
  };
  for (const Pick& p : picks) {
    SCOPED_TRACE(kCategories[static_cast<std::size_t>(p.category)].name);
    const int voices = visit.played(kCategories[static_cast<std::size_t>(p.category)].voice);
    visit.wear(p.category, p.item);
    for (const auto& [layer, picture] : p.layers) {
      EXPECT_TRUE(visit.visible(kGirl + layer)) << layer;
      EXPECT_EQ(visit.sprite(kGirl + layer)->picture(), picture) << layer;
    }
    if (p.key) {
      EXPECT_EQ(read(IntKey{p.key}, -1), p.item - 1) << p.key;
    }
    EXPECT_EQ(visit.played(kCategories[static_cast<std::size_t>(p.category)].voice), voices + 1);
    EXPECT_TRUE(visit.scene().isCategoryEnabled(p.category));
    EXPECT_FALSE(visit.scene().isCategoryLocked());
    // The dance plays out; the next pick waits for nothing else.
    visit.game.advance(4.5);
  }
  // The trousers keep nothing, and the other picks stay on her.
  EXPECT_EQ(read(IntKey{"pents"}, -1), -1);
  EXPECT_EQ(visit.sprite(kGirl + "upperDress")->picture(), "dressUp/upperDress/7.png");
  EXPECT_EQ(visit.sprite(kGirl + "earRing")->picture(), "dressUp/earRings/2.png");
}

TEST_P(DressUpPlay, UpAndDownFlipThePageBothWaysAndThePageStaysAcrossCategories) {
  DressUpVisit visit(GetParam());
  visit.game.advance(kBarReady);
  visit.chooseCategory(1);
  EXPECT_TRUE(visit.visible("itemsGrid"));
  EXPECT_EQ(visit.shownItems(1), (std::vector<int>{1, 2, 3, 4}));
  struct Turn {
    bool up;
    std::vector<int> shown;
  };
  for (const Turn& t : std::vector<Turn>{{true, {5, 6, 7, 8}},
                                         {true, {1, 2, 3, 4}},
                                         {false, {5, 6, 7, 8}},
                                         {false, {1, 2, 3, 4}},
                                         {true, {5, 6, 7, 8}}}) {
    t.up ? visit.turnUp() : visit.turnDown();
    EXPECT_EQ(visit.shownItems(1), t.shown) << (t.up ? "up" : "down");
  }
  // Shoes open on the page the dresses were left on; nothing of the dresses stays.
  visit.chooseCategory(3);
  EXPECT_EQ(visit.shownItems(3), (std::vector<int>{5, 6, 7, 8}));
  EXPECT_TRUE(visit.shownItems(1).empty());
  // The icons sit in the grid's column, top to bottom.
  for (int n = 5; n <= 8; ++n)
    EXPECT_TRUE(
        near(visit.node(DressUpVisit::iconName(3, n))->position(), dress_up::kSlots[static_cast<std::size_t>(n - 5)]));
}

TEST_P(DressUpPlay, ThePageArrowsGiveNoSparkleWhileOtherTouchesDo) {
  DressUpVisit visit(GetParam());
  visit.game.advance(kBarReady);
  auto* sparkle = dynamic_cast<stage::ParticleSystem*>(visit.node("touchSparkle"));
  visit.chooseCategory(2);
  for (const char* arrow : {"up", "down"}) {
    visit.game.advance(2);  // the last sparkle has faded
    visit.game.touchBegin(visit.game.centreOf(arrow));
    visit.game.step();
    EXPECT_FALSE(sparkle->isActive()) << arrow;
    EXPECT_FALSE(near(sparkle->position(), visit.game.centreOf(arrow), 40)) << arrow;
    visit.game.touchEnd(visit.game.centreOf(arrow));
    visit.game.step();
  }
  visit.game.touchBegin({300, 560});
  visit.game.step();
  EXPECT_TRUE(sparkle->isActive());
  visit.game.touchEnd({300, 560});
}

TEST_P(DressUpPlay, TheBarWaitsForTheIntroAndForEachFlightButNotForTheDance) {
  DressUpVisit visit(GetParam());
  // The first second after the transition: the bar is still arriving.
  visit.game.advance(0.5);
  visit.chooseCategory(1);
  EXPECT_FALSE(visit.visible("itemsGrid"));
  EXPECT_EQ(visit.played("sounds/selection.mp3"), 0);
  visit.game.advance(0.6);
  visit.chooseCategory(1);
  EXPECT_TRUE(visit.visible("itemsGrid"));

  // During the flight nothing on the bar answers.
  visit.game.tap(DressUpVisit::iconName(1, 3));
  EXPECT_TRUE(visit.scene().isCategoryLocked());
  EXPECT_FALSE(visit.visible("itemsGrid"));
  visit.game.advance(0.25);
  visit.chooseCategory(2);
  EXPECT_FALSE(visit.visible("itemsGrid"));
  EXPECT_FALSE(visit.visible("upperDress"));
  // Once the dress is on, the bar answers again while she is still dancing.
  visit.game.advance(0.35);
  EXPECT_TRUE(visit.visible("upperDress"));
  visit.chooseCategory(2);
  EXPECT_TRUE(visit.visible("itemsGrid"));
  EXPECT_EQ(visit.shownItems(2), (std::vector<int>{1, 2, 3, 4}));
}

TEST_P(DressUpPlay, TheFirstPreviewFliesFromItsLayoutPlaceLaterOnesFromTheGrid) {
  DressUpVisit visit(GetParam());
  visit.game.advance(kBarReady);
  for (const dress_up::Category& c : kCategories) {
    SCOPED_TRACE(c.name);
    const int category = static_cast<int>(&c - kCategories.data());
    stage::Node* preview = visit.node(c.previewNode);
    const stage::Vec2 layoutPlace = preview->position();
    for (const stage::Vec2 start : {layoutPlace, dress_up::kPreviewRest}) {
      visit.pickItem(category, 1);
      EXPECT_TRUE(preview->isVisible());
      EXPECT_EQ(dynamic_cast<stage::Sprite*>(preview)->picture(), dress_up::picture(c.previewFolder, 1));
      // Part way along the straight line from where it starts to its target.
      visit.game.advance(0.2);
      const stage::Vec2 d{c.previewTarget.x - start.x, c.previewTarget.y - start.y};
      const stage::Vec2 q{preview->position().x - start.x, preview->position().y - start.y};
      const float length = std::hypot(d.x, d.y);
      const float along = (q.x * d.x + q.y * d.y) / (length * length);
      const float off = std::abs(q.x * d.y - q.y * d.x) / length;
      EXPECT_GT(along, 0.2f);
      EXPECT_LT(along, 0.95f);
      EXPECT_LT(off, 3.0f) << "not on the line from (" << start.x << ", " << start.y << ")";
      visit.game.advance(0.4);
      EXPECT_FALSE(preview->isVisible());
      EXPECT_TRUE(near(preview->position(), dress_up::kPreviewRest, 0.01f));
    }
  }
  // The layout's places differ from the grid's resting point, so the two flights differ.
  EXPECT_FALSE(near(dress_up::kPreviewRest, {806, 312}));
}

TEST_P(DressUpPlay, TwoQuickPicksBothRunTheirReactionsToTheEnd) {
  DressUpVisit visit(GetParam());
  visit.game.advance(kBarReady);
  stage::Node* girl = visit.node("girl");
  stage::Node* body = visit.node("girl/centreBone");
  const std::size_t idle = girl->numberOfRunningActions();  // her timeline

  visit.wear(1, 4);  // the dance1 reaction ends 0.7 + 2.5 s after the pick
  EXPECT_EQ(girl->numberOfRunningActions(), idle + 1);
  visit.pickItem(4, 2);  // the star jumps end 0.7 + 4 s after this pick
  EXPECT_EQ(girl->numberOfRunningActions(), idle + 2);
  visit.game.advance(0.7 + 0.7);  // the second jump of the trousers' dance is in the air
  EXPECT_GT(body->position().y, 20);
  // The dress's reaction ends first: "see" takes her back to her idle pose mid-jump.
  visit.game.advance(3.2 - 0.6 - 1.4 + 0.1);
  EXPECT_EQ(girl->numberOfRunningActions(), idle + 1);
  visit.game.advance(0.8);
  EXPECT_FLOAT_EQ(body->position().y, 0);
  // Then the trousers' reaction runs to its end as well.
  visit.game.advance(1.4);
  EXPECT_EQ(girl->numberOfRunningActions(), idle);
  EXPECT_TRUE(visit.visible("upperDress"));
  EXPECT_TRUE(visit.visible("rightPent"));
}

TEST_P(DressUpPlay, TheIdleVoiceSaysOneOfItsFourLinesEveryThirteenSeconds) {
  DressUpVisit visit(GetParam());
  // The welcome is said once the transition has finished.
  EXPECT_EQ(visit.played(dress_up_assets::startVoice), 1);
  const auto idleLines = [&] {
    int n = 0;
    for (int v = 0; v < 4; ++v) n += visit.played("dress-up/speaking/" + std::to_string(v) + ".mp3");
    return n;
  };
  visit.game.advance(2.9);
  EXPECT_EQ(idleLines(), 0);
  visit.game.advance(0.2);
  EXPECT_EQ(idleLines(), 1);
  EXPECT_GE(visit.scene().speechIndex(), 0);
  EXPECT_LT(visit.scene().speechIndex(), 4);
  visit.game.advance(13);
  EXPECT_EQ(idleLines(), 2);
}

INSTANTIATE_TEST_SUITE_P(Banner, DressUpPlay, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

// Home, next and camera answer from the first frame, before the bar has arrived.
struct ButtonCase {
  const char* button;
  bool interstitial;
  const char* leadsTo;  // the scene running once the fade is over
  const char* sound;
};

class DressUpButtonsAtOnce : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(DressUpButtonsAtOnce, AnswerBeforeTheBarDoes) {
  const ButtonCase& c = GetParam();
  DressUpVisit visit;
  visit.game.clearHostLog();
  visit.game.tap(c.button);
  EXPECT_GE(visit.played(c.sound), 1);
  const auto names = visit.game.hostMessageNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "loadAdMobInterstitial"), c.interstitial ? 1 : 0);
  visit.game.advance(0.6);
  EXPECT_EQ(visit.game.sceneName(), c.leadsTo);
}

// "next" leads on along the chain to the make-up table, asking for the interstitial first.
INSTANTIATE_TEST_SUITE_P(Buttons, DressUpButtonsAtOnce,
                         ::testing::Values(ButtonCase{"next", true, "GamePlaySceneMakeUp", "sounds/selection.mp3"},
                                           ButtonCase{"home", false, "GamePlaySceneSelection", "sounds/selection.mp3"},
                                           ButtonCase{"camera", false, "GamePlaySceneDressUp", "sounds/camera.mp3"}),
                         [](const auto& p) { return std::string(p.param.button); });

}  // namespace
}  // namespace tutu::testing
