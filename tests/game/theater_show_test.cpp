// What happens on the theater's stage by itself: the intro, the clapping audience, the
// little girl in the front row and the sparkles over the stage.
#include <gtest/gtest.h>

#include <cmath>

#include "stage/particle/particle_system.h"
#include "tests/game/theater_play.h"

namespace tutu::testing {
namespace {

// Each test builds its own visit from the parameter, so no state passes between tests. A nonzero
// parameter stands for a banner, under which the scene is expected at 0.9 of its size.
class TheaterShow : public ::testing::TestWithParam<int> {};

TEST_P(TheaterShow, TheCurtainsSwayAndTheCategoryBarArrivesAfterTheIntro) {
  TheaterVisit visit(GetParam());
  EXPECT_FLOAT_EQ(visit.node("GamePlaySceneTheater")->scaleY(), GetParam() ? 0.9f : 1.0f)
      << "not fitted under the banner";
  EXPECT_FALSE(visit.onScreen("btn0")) << "the category bar is there before the intro";
  EXPECT_FALSE(visit.shown("tickBtn"));
  EXPECT_FALSE(visit.shown("tickBtn1"));
  EXPECT_FALSE(visit.shown("next"));
  EXPECT_FLOAT_EQ(visit.node("next")->scaleX(), 0);
  for (const char* name : {"posBg", "tick1", "pos1", "cross1"}) EXPECT_FALSE(visit.shown(name)) << name;
  for (const char* name : {"explosion", "sceneChange", "Particle_1", "Particle_1_0", "completionBurst"})
    EXPECT_FALSE(dynamic_cast<stage::ParticleSystem*>(visit.node(name))->isActive()) << name;

  // The hidden and inactive checks have to come before this wait, because the bar is expected off
  // the screen only until the intro is over.
  visit.wait(kTheaterIntro);
  for (int b = 0; b < 4; ++b) EXPECT_TRUE(visit.onScreen("btn" + std::to_string(b))) << b;
  const float sway = visit.node("curtains/left")->position().x;
  visit.wait(1);
  EXPECT_NE(visit.node("curtains/left")->position().x, sway) << "the curtains stand still";
  EXPECT_EQ(visit.seen(), Seen::Standing);
}

TEST_P(TheaterShow, TheAudienceClapsAndTheLittleGirlGigglesBlowsAKissAndCheersOverAndOver) {
  TheaterVisit visit(GetParam());
  // The clapping never stops: 23 frames of 0.2 s, round and round.
  EXPECT_EQ(visit.picture("clap"), "clap/0.png");
  // The extra frame puts each sample just past a picture change instead of on it. One round is 23
  // * 0.2 = 4.6 s, so 22 more steps lead back to picture 0, and three whole rounds end there
  // again.
  visit.wait(0.2 + TheaterVisit::kFrame);
  EXPECT_EQ(visit.picture("clap"), "clap/1.png");
  visit.wait(22 * 0.2);
  EXPECT_EQ(visit.picture("clap"), "clap/0.png");
  visit.wait(3 * 23 * 0.2);
  EXPECT_EQ(visit.picture("clap"), "clap/0.png");

  // Tops the visit up to 25 s, which holds exactly three rounds of each voice: the last cheer
  // comes at 6.333 + 2 * 9.1666 = 24.67 s, and the next giggle would not come before 28.5 s.
  visit.wait(25 - visit.clock);
  // The little girl's round: giggles at 1 s, a kiss at 4.333 s, a cheer at 6.333 s, again
  // every 9.1666 s.
  const struct {
    const char* sound;
    double first;
  } voices[] = {{theater_assets::giggles, 1.0}, {theater_assets::kiss, 4.333}, {theater_assets::cheer, 6.333}};
  for (const auto& v : voices) {
    std::vector<double> times;
    // Times count from the first audio record of any kind, which serves as the zero of the round.
    for (const auto& r : visit.game.audio().recordsOf("playEffect"))
      if (r.file == v.sound) times.push_back(r.time - visit.game.audio().records().front().time);
    ASSERT_EQ(times.size(), 3u) << v.sound;
    for (std::size_t k = 0; k < times.size(); ++k)
      EXPECT_NEAR(times[k], v.first + 9.1666 * static_cast<double>(k), 0.07) << v.sound << " round " << k;
  }
}

TEST_P(TheaterShow, SparklesFallOnOneSideThenTheOtherOnceTheShowStarts) {
  TheaterVisit visit(GetParam());
  auto* left = dynamic_cast<stage::ParticleSystem*>(visit.node("Particle_1"));
  auto* right = dynamic_cast<stage::ParticleSystem*>(visit.node("Particle_1_0"));
  // Running and being visible are checked apart: the left sparkles are already active at 1.1 s but
  // stay hidden until the show starts.
  visit.wait(1.1);
  EXPECT_TRUE(left->isActive());
  EXPECT_FALSE(left->isVisible()) << "sparkles before the show";
  visit.wait(4);
  EXPECT_TRUE(right->isActive());
  visit.wait(kTheaterIntro);
  visit.openDance();
  visit.pose(1);
  visit.startShow();
  EXPECT_TRUE(left->isVisible());
  EXPECT_TRUE(right->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Banner, TheaterShow, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
