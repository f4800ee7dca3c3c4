// The theater played as a child plays it: decorate the stage, compose a dance, watch it,
// change it while she dances, and stop it.
#include <gtest/gtest.h>

#include <array>

#include "game/scene_base/routes.h"
#include "stage/particle/particle_system.h"
#include "tests/game/theater_play.h"

namespace tutu::testing {
namespace {

using theater_assets::decorationApplied;

class TheaterPlay : public ::testing::TestWithParam<int> {};

// One design of each kind, and what the stage shows afterwards.
struct Decoration {
  const char* category;
  const char* icon;
  std::vector<std::pair<const char*, const char*>> pictures;  // node path, picture
  const char* voice;
};

TEST_P(TheaterPlay, EachKindOfDecorationRepicturesItsPartOfTheStageAndTheFloorLetsTheChildGoOn) {
  TheaterVisit visit(GetParam());
  visit.game.advance(kTheaterIntro);
  ASSERT_TRUE(visit.onScreen("btn0")) << "the category bar has not come in";
  EXPECT_FALSE(visit.shown("tickBtn"));
  const std::string earring = visit.picture("girl/centreBone/faceBone/earRingBone/left");

  // Before a floor is picked the finish button is hidden and does not answer.
  const std::size_t before = visit.soundCount();
  visit.game.tap(visit.game.centreOf("tickBtn"));
  visit.game.advance(kDanceSetUp);
  EXPECT_EQ(visit.soundCount(), before);
  EXPECT_FALSE(visit.onScreen("dBtn1")) << "the dance set-up came without a floor";
  EXPECT_EQ(visit.game.audio().musicFile(), "bg.mp3");

  const Decoration decorations[] = {
      {"btn0",
       "curtain4",
       {{"curtains/left", "curtains/4.png"},
        {"curtains/right", "curtains/4.png"},
        {"curtains/upperCurtains", "curtains/14.png"}},
       "sounds/expression/3.mp3"},
      {"btn1", "back2", {{"back", "back/2.png"}}, "sounds/expression/2.mp3"},
      {"btn3", "light6", {{"lights", "lights/6.png"}}, "sounds/expression/2.mp3"},
      {"btn2", "stage5", {{"stage", "stage/5.png"}}, "sounds/expression/1.mp3"},
  };
  for (const Decoration& d : decorations) {
    SCOPED_TRACE(d.icon);
    EXPECT_FALSE(visit.shown("tickBtn")) << "finish shown before the floor";
    visit.tap(d.category);
    visit.game.advance(kGridSlides);
    ASSERT_TRUE(visit.onScreen(d.icon));
    const int applied = visit.played(decorationApplied), voiced = visit.played(d.voice);
    visit.tap(d.icon);
    for (const auto& [path, picture] : d.pictures) EXPECT_EQ(visit.picture(path), picture) << path;
    EXPECT_EQ(visit.played(decorationApplied), applied + 1);
    EXPECT_EQ(visit.played(d.voice), voiced + 1);
    EXPECT_TRUE(dynamic_cast<stage::ParticleSystem*>(visit.node("completionBurst"))->isActive());
  }
  EXPECT_EQ(visit.theater().decorChoice(), 4);
  EXPECT_EQ(visit.picture("girl/centreBone/faceBone/earRingBone/left"), earring) << "a design landed on the dancer";
  // Only the other grid is on screen: opening one sends the one before away.
  EXPECT_TRUE(visit.onScreen("stage5"));
  EXPECT_FALSE(visit.onScreen("light6"));

  ASSERT_TRUE(visit.shown("tickBtn"));
  visit.tap("tickBtn");
  EXPECT_FALSE(visit.shown("tickBtn"));
  visit.game.advance(kDanceSetUp);
  EXPECT_EQ(visit.game.audio().musicFile(), theater_assets::danceMusic);
  EXPECT_TRUE(visit.game.audio().musicLoops());
  for (int m = 1; m <= 4; ++m) EXPECT_TRUE(visit.onScreen("dBtn" + std::to_string(m))) << m;
  for (const char* gone : {"btn0", "curtain1", "back1", "stage1", "light1"}) EXPECT_FALSE(visit.onScreen(gone)) << gone;
  EXPECT_FALSE(visit.shown("posBg"));
  EXPECT_FALSE(visit.shown("tickBtn1"));
}

TEST_P(TheaterPlay, TheDancerPerformsTheSequenceFourSecondsAPoseAndTheChildCanChangeAndStopIt) {
  TheaterVisit visit(GetParam());
  GamePlaySceneTheater& theater = visit.theater();
  visit.wait(kTheaterIntro);
  visit.openDance();

  // Poses into the places in any order, one taken out and the gap filled again: the
  // first empty place is always the one filled.
  for (int m : {3, 1}) visit.pose(m);
  visit.removePlace(1);
  for (int m : {4, 2, 3}) visit.pose(m);
  ASSERT_EQ(theater.poseSlots(), (GamePlaySceneTheater::Sequence{3, 0, 1, 2}));
  const std::size_t sounds = visit.soundCount();
  visit.pose(1);
  EXPECT_EQ(visit.soundCount(), sounds) << "a pose already in the sequence answered";
  EXPECT_FALSE(theater.dancing());

  visit.startShow();
  EXPECT_TRUE(theater.dancing());
  EXPECT_FALSE(theater.danceIdle());
  EXPECT_TRUE(visit.shown("Particle_1"));
  EXPECT_FALSE(visit.shown("tickBtn1"));
  visit.at(1);
  EXPECT_EQ(visit.seen(), Seen::Jump);
  // Taken out but not confirmed: the show goes on with the moves it started with.
  visit.removePlace(2);
  EXPECT_TRUE(visit.shown("tickBtn1"));
  const struct {
    double at;
    Seen seen;
  } firstRound[] = {{5, Seen::ArmsUp}, {9, Seen::Arabesque}, {13, Seen::Twirl}};
  for (const auto& moment : firstRound) {
    visit.at(moment.at);
    EXPECT_EQ(visit.seen(), moment.seen) << "at " << moment.at << " s";
  }

  // Changed while she dances: places 2 and 3 empty now, skipped without a pause.
  visit.removePlace(3);
  visit.tap("tickBtn1");
  EXPECT_EQ(theater.danceMoves(), (GamePlaySceneTheater::Sequence{3, -1, -1, 2}));
  const struct {
    double at;
    Seen seen;
  } secondRound[] = {{17, Seen::Jump}, {21, Seen::Twirl}, {25, Seen::Jump}};
  for (const auto& moment : secondRound) {
    visit.at(moment.at);
    EXPECT_EQ(visit.seen(), moment.seen) << "at " << moment.at << " s";
  }

  // An empty sequence stops the show after the pose she is dancing.
  visit.removePlace(1);
  visit.removePlace(4);
  visit.tap("tickBtn1");
  EXPECT_FALSE(theater.dancing());
  EXPECT_TRUE(theater.danceIdle());
  visit.at(25.4);
  EXPECT_EQ(visit.seen(), Seen::Jump) << "the pose was cut short";
  for (double t : {29.0, 33.0, 37.0}) {
    visit.at(t);
    EXPECT_EQ(visit.seen(), Seen::Standing) << "still dancing at " << t << " s";
  }
}

// Stopped and started again before the pose is over: the show goes on from where it was,
// one pose every four seconds, not two loops cutting each other short.
TEST_P(TheaterPlay, StartingAgainWithinAPoseKeepsOneShow) {
  TheaterVisit visit(GetParam());
  visit.wait(kTheaterIntro);
  visit.openDance();
  visit.pose(2);
  visit.pose(4);
  visit.startShow();
  visit.at(1);
  visit.removePlace(1);
  visit.removePlace(2);
  visit.tap("tickBtn1");  // stop
  visit.at(2);
  visit.pose(2);
  visit.pose(4);
  visit.tap("tickBtn1");  // and start again at once
  ASSERT_TRUE(visit.theater().dancing());

  int starts = 0;
  visit.at(2.5);
  int last = visit.girlFrame();
  for (; visit.clock < visit.showStart + 16.5; visit.wait(TheaterVisit::kFrame)) {
    const int frame = visit.girlFrame();
    if (frame < last || frame > last + 3) ++starts;
    last = frame;
  }
  // New poses at 4, 8, 12 and 16 s.
  EXPECT_EQ(starts, 4);
  visit.at(17);
  EXPECT_EQ(visit.seen(), Seen::Arabesque);
}

// Ticks on the pose buttons always say which poses the places hold, whatever the order
// of picks and removals.
TEST_P(TheaterPlay, TheTicksStayInStepWithThePlaces) {
  struct Step {
    bool pick;  // pick pose button n, or remove place n
    int n;
  };
  const std::vector<std::vector<Step>> plays = {
      {{true, 1}, {true, 2}, {true, 3}, {true, 4}},
      {{true, 4}, {true, 3}, {false, 1}, {true, 1}, {false, 2}, {true, 4}, {true, 2}},
      {{true, 2}, {true, 1}, {false, 2}, {false, 1}, {true, 3}, {true, 1}, {false, 1}, {true, 4}, {true, 2}},
      {{true, 1}, {true, 2}, {true, 3}, {true, 4}, {false, 3}, {false, 1}, {true, 3}, {false, 4}, {true, 1}, {true, 4}},
  };
  for (std::size_t i = 0; i < plays.size(); ++i) {
    SCOPED_TRACE("play " + std::to_string(i));
    TheaterVisit visit(GetParam());
    visit.wait(kTheaterIntro);
    visit.openDance();
    std::array<int, 4> held{-1, -1, -1, -1};
    for (const Step& step : plays[i]) {
      if (step.pick) {
        visit.pose(step.n);
        *std::find(held.begin(), held.end(), -1) = step.n - 1;
      } else {
        visit.removePlace(step.n);
        held[static_cast<std::size_t>(step.n - 1)] = -1;
      }
      for (int m = 1; m <= 4; ++m) {
        const bool inPlace = std::find(held.begin(), held.end(), m - 1) != held.end();
        EXPECT_EQ(visit.shown("tick" + std::to_string(m)), inPlace) << "tick " << m;
      }
      for (int p = 1; p <= 4; ++p) {
        const int pose = held[static_cast<std::size_t>(p - 1)];
        const std::string place = "pos" + std::to_string(p);
        EXPECT_EQ(visit.shown(place), pose >= 0) << place;
        EXPECT_EQ(visit.shown("cross" + std::to_string(p)), pose >= 0) << place;
        if (pose >= 0) {
          EXPECT_EQ(visit.picture(place), "pos/" + std::to_string(pose) + ".png");
        }
      }
      EXPECT_EQ(visit.theater().poseSlots(), held);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Banner, TheaterPlay, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
