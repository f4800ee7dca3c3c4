// The map of the game as one table: every scene, the chain each "next" walks and where "home"
// leads. A row dropped from the route table, or a link changed, fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "game/scene_base/routes.h"

namespace tutu {
namespace {

TEST(RouteTable, EveryActivityLeadsOnAlongTheChainAndHomeToTheHub) {
  const struct {
    SceneId activity;
    SceneId next;
    bool interstitial;
  } kChain[] = {
      {SceneId::Spa, SceneId::DressUp, true},       {SceneId::DressUp, SceneId::MakeUp, true},
      {SceneId::MakeUp, SceneId::HairSalon, true},  {SceneId::HairSalon, SceneId::Hospital, true},
      {SceneId::Hospital, SceneId::Theater, false}, {SceneId::Theater, SceneId::Hub, false},
  };
  for (const auto& link : kChain) {
    const Route next = activityRoute(link.activity, Way::Next);
    EXPECT_EQ(next.to, link.next) << static_cast<int>(link.activity);
    EXPECT_EQ(next.interstitial, link.interstitial) << static_cast<int>(link.activity);
    const Route home = activityRoute(link.activity, Way::Home);
    EXPECT_EQ(home.to, SceneId::Hub) << static_cast<int>(link.activity);
    EXPECT_FALSE(home.interstitial) << static_cast<int>(link.activity);
    // Each activity is a scene of the table, and one hub button opens it.
    EXPECT_EQ(std::count(sceneIds().begin(), sceneIds().end(), link.activity), 1);
    EXPECT_EQ(std::count_if(hubButtons().begin(), hubButtons().end(),
                            [&](const HubButton& b) { return b.move.route.to == link.activity; }),
              1)
        << static_cast<int>(link.activity);
  }
  const SceneId kFront[] = {SceneId::MainMenu, SceneId::Hub};
  for (SceneId id : kFront) EXPECT_EQ(std::count(sceneIds().begin(), sceneIds().end(), id), 1);
  EXPECT_EQ(sceneIds().size(), std::size(kChain) + std::size(kFront));
}

}  // namespace
}  // namespace tutu
