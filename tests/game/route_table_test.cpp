// The map of the game as one table: every scene, the hub button that opens each activity,
// the chain each "next" walks and where "home" leads. A row dropped from the route table, one
// added without its row here, or a link changed, fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string_view>

#include "game/scene_base/routes.h"

namespace tutu {
namespace {

TEST(RouteTable, EveryActivityHasItsHubButtonLeadsOnAlongTheChainAndHomeToTheHub) {
  const struct {
    SceneId activity;
    const char* hubButton;
    bool interstitialFromHub;  // every activity but the theater asks for one
    SceneId next;
    bool interstitialOnNext;
  } kActivities[] = {
      // In the order the hub tests its buttons, after its "home".
      {SceneId::Spa, "one", true, SceneId::DressUp, true},
      {SceneId::DressUp, "two", true, SceneId::MakeUp, true},
      {SceneId::MakeUp, "three", true, SceneId::HairSalon, true},
      {SceneId::HairSalon, "four", true, SceneId::Hospital, true},
      {SceneId::Hospital, "five", true, SceneId::Theater, false},
      {SceneId::Theater, "six", false, SceneId::Hub, false},
  };
  ASSERT_EQ(hubButtons().size(), std::size(kActivities) + 1);
  for (std::size_t i = 0; i < std::size(kActivities); ++i) {
    const auto& a = kActivities[i];
    SCOPED_TRACE(a.hubButton);
    const Route next = activityRoute(a.activity, Way::Next);
    EXPECT_EQ(next.to, a.next);
    EXPECT_EQ(next.interstitial, a.interstitialOnNext);
    const Route home = activityRoute(a.activity, Way::Home);
    EXPECT_EQ(home.to, SceneId::Hub);
    EXPECT_FALSE(home.interstitial);
    // Each activity is a scene of the table, and one hub button opens it.
    EXPECT_EQ(std::count(sceneIds().begin(), sceneIds().end(), a.activity), 1);
    EXPECT_EQ(std::count_if(hubButtons().begin(), hubButtons().end(),
                            [&](const HubButton& b) { return b.move.route.to == a.activity; }),
              1);
    const HubButton& button = hubButtons()[i + 1];
    EXPECT_EQ(std::string_view(button.name), a.hubButton);
    EXPECT_EQ(button.move.route.to, a.activity);
    EXPECT_EQ(button.move.route.interstitial, a.interstitialFromHub);
    // Only the theater keeps the touch it was chosen with.
    EXPECT_EQ(button.move.claimsTouch, a.activity == SceneId::Theater);
  }

  // The hub's own "home" leads back to the main menu, first among its buttons, never through
  // an interstitial.
  EXPECT_STREQ(hubButtons().front().name, "home");
  EXPECT_EQ(hubButtons().front().move.route.to, SceneId::MainMenu);
  EXPECT_FALSE(hubButtons().front().move.route.interstitial);

  const SceneId kFront[] = {SceneId::MainMenu, SceneId::Hub};
  for (SceneId id : kFront) EXPECT_EQ(std::count(sceneIds().begin(), sceneIds().end(), id), 1);
  EXPECT_EQ(sceneIds().size(), std::size(kActivities) + std::size(kFront));
}

}  // namespace
}  // namespace tutu
