// The ways into the hospital: the hub's fifth button and the hair salon's "next".
#include <gtest/gtest.h>

#include "game/front/selection.h"
#include "game/scene_base/routes.h"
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

TEST(HospitalRoutes, TheHairSalonLeadsHereAndTheHospitalOnToTheTheaterWithoutAnInterstitial) {
  const Route fromSalon = activityRoute(SceneId::HairSalon, Way::Next);
  EXPECT_EQ(fromSalon.to, SceneId::Hospital);
  EXPECT_TRUE(fromSalon.interstitial);
  const Route onward = activityRoute(SceneId::Hospital, Way::Next);
  EXPECT_EQ(onward.to, SceneId::Theater);
  EXPECT_FALSE(onward.interstitial);
  EXPECT_EQ(activityRoute(SceneId::Hospital, Way::Home).to, SceneId::Hub);
}

INSTANTIATE_TEST_SUITE_P(Banner, HospitalRoute, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
