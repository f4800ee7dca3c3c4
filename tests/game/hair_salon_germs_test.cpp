// The germs after the comb: each counts once, a hidden germ no longer answers, and the last
// one brings the style bar in exactly once.
#include <gtest/gtest.h>

#include "tests/game/hair_salon_play.h"

namespace tutu::testing {
namespace {

namespace a = hair_salon_assets;

class SalonGerms : public SalonTest {};

const char* const kGermSounds[] = {a::germKilled1, a::germKilled2, a::germKilled1, a::germKilled};

TEST_P(SalonGerms, EachGermCountsOnceAndTheLastBringsTheStyleBarOnce) {
  SalonVisit visit(GetParam());
  visit.washEverything();
  visit.game.advance(0.5);  // they bob about: the child taps them where they are now
  const int completions = visit.played(a::completion);
  for (int i = 1; i <= 3; ++i) {
    const std::string germ = "germs/germ" + std::to_string(i);
    const stage::Vec2 at = visit.game.centreOf(germ);
    visit.game.tap(at);
    visit.game.step();
    EXPECT_FALSE(visit.node(germ)->isVisible());
    EXPECT_EQ(visit.salon().germsKilled(), i);
    visit.game.tap(at);  // the same place again: nothing there any more
    visit.game.step();
    EXPECT_EQ(visit.salon().germsKilled(), i) << germ;
  }
  EXPECT_EQ(visit.played(a::germKilled1), 2);
  EXPECT_EQ(visit.played(a::germKilled2), 1);
  EXPECT_TRUE(visit.node("hairSalon/germs")->isVisible());

  const stage::Vec2 last = visit.game.centreOf("germs/germ4");
  visit.game.tap(last);
  visit.game.step();
  EXPECT_EQ(visit.played(a::germKilled), 2) << "the comb's pick and the last germ";
  EXPECT_FALSE(visit.node("hairSalon/germs")->isVisible());
  EXPECT_EQ(visit.played(a::completion), completions + 1);
  const stage::Node* styleBar = visit.node("hairSalon/btns1");
  EXPECT_GT(styleBar->position().x, 100.0f) << "the style bar waits a second";
  visit.game.advance(kStyleBarArrives);
  EXPECT_FLOAT_EQ(styleBar->position().x, 0.0f);

  for (int i = 0; i < 3; ++i) {
    visit.game.tap(last);
    visit.game.step();
  }
  visit.game.advance(1.0);
  EXPECT_EQ(visit.played(a::completion), completions + 1) << "the germs screen finishes once";
  EXPECT_EQ(visit.salon().germsKilled(), 5);
}

TEST_P(SalonGerms, GermsTappedAwayAsTheyArriveLeaveNoEmptyLensBehind) {
  SalonVisit visit(GetParam());
  visit.game.advance(kSalonIntro);
  for (const ToolPlay& t : kToolPlays) visit.wash(t, visit.stepsFor(t.tool));
  // The comb's finish is over and the germs have just come, still settling in.
  ASSERT_TRUE(visit.node("hairSalon/germs")->isVisible());
  for (int i = 1; i <= 4; ++i) visit.game.tap("germs/germ" + std::to_string(i));
  ASSERT_FALSE(visit.node("hairSalon/germs")->isVisible());
  for (int frame = 0; frame < 60; ++frame) {
    visit.game.step();
    ASSERT_FALSE(visit.node("hairSalon/germs")->isVisible()) << "the emptied lens came back " << frame << " frames on";
  }
}

TEST_P(SalonGerms, GermsCannotBeTappedBeforeTheirScreenComes) {
  SalonVisit visit(GetParam());
  visit.game.advance(kSalonIntro);
  for (int i = 1; i <= 4; ++i) {
    visit.game.tap(visit.game.centreOf("germs/germ" + std::to_string(i)));
    visit.game.step();
  }
  EXPECT_EQ(visit.salon().germsKilled(), 0);
  for (const char* sound : kGermSounds) EXPECT_EQ(visit.played(sound), 0);
}

INSTANTIATE_TEST_SUITE_P(Banner, SalonGerms, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
