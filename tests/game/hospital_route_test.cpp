// The way into the hospital from the hub: its fifth button. (Where every "next" leads is the
// route table's test.)
#include <gtest/gtest.h>

#include "game/front/selection.h"
#include "tests/game/hospital_play.h"

namespace tutu::testing {
namespace {

class HospitalRoute : public ::testing::TestWithParam<int> {};

TEST_P(HospitalRoute, TheHubsFifthButtonOpensTheHospital) {
  GameHarness game(GameHarness::Options{.launch = false});
  openFirstScene(&GamePlaySceneSelection::createScene, GetParam());
  game.advance(3.0);
  game.tap("five");
  game.advance(1.0);
  EXPECT_EQ(game.sceneName(), "GamePlaySceneHospital");
}

INSTANTIATE_TEST_SUITE_P(Banner, HospitalRoute, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
