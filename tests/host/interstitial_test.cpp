// The interstitial: shows after its load time over a paused game, closes on its button (not
// before the button wakes), gives back only the pause it took, and never doubles up.
#include <gtest/gtest.h>

#include "game/core/host_messages.h"
#include "host/modal_card.h"
#include "stage/director/director.h"
#include "tests/host/host_rig.h"

namespace tutu::testing {
namespace {

// Worked out at each call from the director's current frame size, so a rig has to exist first.
stage::Vec2 closeButton() { return host::ModalCard::forFrame(stage::director().view().frameSize()).close.centre(); }

TEST(HostInterstitial, BothRequestsShowItAfterTheLoadOverAPausedGame) {
  for (const char* request : {messages::loadAdMobInterstitial, messages::requestAdMobInterstitial}) {
    SCOPED_TRACE(request);
    HostRig rig;
    rig.send(request, {{messages::bundleid, messages::loadADMob}});
    // Stops one frame short of the 0.8 second load, so the single frame() below is the one that
    // brings the advert up.
    rig.runFor(0.8 - StageDriver::kFrame);
    EXPECT_FALSE(rig.host->interstitialShown());
    EXPECT_FALSE(stage::director().isPaused());
    rig.frame();
    EXPECT_TRUE(rig.host->interstitialShown());
    EXPECT_TRUE(stage::director().isPaused());
    const double gameTime = stage::director().elapsed();
    rig.runFor(0.5);
    EXPECT_EQ(stage::director().elapsed(), gameTime) << "the game stands still under the advert";
    EXPECT_TRUE(rig.replies.empty()) << "an interstitial has no reply";
  }
}

TEST(HostInterstitial, CloseButtonWakesAfterASecondAndResumesTheGame) {
  HostRig rig;
  rig.send(messages::loadAdMobInterstitial);
  rig.runFor(0.8);
  ASSERT_TRUE(rig.host->interstitialShown());
  // The tap is taken but closes nothing, because the advert has only just appeared and its button
  // still sleeps. The second run below wakes it.
  EXPECT_TRUE(rig.tap(closeButton())) << "the advert takes the touch even before it can close";
  EXPECT_TRUE(rig.host->interstitialShown());
  rig.runFor(1);
  EXPECT_TRUE(rig.tap({20, 20})) << "a touch beside the button is the advert's too";
  EXPECT_TRUE(rig.host->interstitialShown());
  EXPECT_TRUE(rig.tap(closeButton()));
  EXPECT_FALSE(rig.host->interstitialShown());
  EXPECT_FALSE(stage::director().isPaused());
  EXPECT_FALSE(rig.host->touch(0, closeButton())) << "gone means the game has its touches back";
}

TEST(HostInterstitial, SlidingOffTheCloseButtonDoesNotClose) {
  HostRig rig;
  rig.send(messages::loadAdMobInterstitial);
  rig.runFor(2);
  ASSERT_TRUE(rig.host->interstitialShown());
  // The phases are 0 for down, 1 for move and 2 for up. The press starts on the button but ends at
  // the middle of the frame, and where the finger lifts decides.
  EXPECT_TRUE(rig.host->touch(0, closeButton()));
  EXPECT_TRUE(rig.host->touch(1, {480, 320}));
  EXPECT_TRUE(rig.host->touch(2, {480, 320}));
  EXPECT_TRUE(rig.host->interstitialShown());
}

TEST(HostInterstitial, ClosesOnItsOwnAndIgnoresRequestsWhileItLoadsOrShows) {
  HostRig rig;
  rig.send(messages::loadAdMobInterstitial);
  rig.runFor(0.4);
  // Sent half-way through the first load. The advert still comes at 0.4 + 0.4 = 0.8 seconds, so
  // this request neither restarts the load nor adds to it.
  rig.send(messages::requestAdMobInterstitial);
  rig.runFor(0.4);
  ASSERT_TRUE(rig.host->interstitialShown());
  rig.send(messages::loadAdMobInterstitial);
  rig.runFor(5);
  EXPECT_FALSE(rig.host->interstitialShown());
  EXPECT_FALSE(stage::director().isPaused());
  // Three seconds is well past the 0.8 second load, so a request that had been queued would show
  // by now.
  rig.runFor(3);
  EXPECT_FALSE(rig.host->interstitialShown()) << "the ignored requests come back as no second advert";
}

TEST(HostInterstitial, AGamePausedBeforeTheAdvertStaysPausedAfterIt) {
  HostRig rig;
  rig.send(messages::loadAdMobInterstitial);
  // The pause comes while the advert loads. The rig goes on updating the host, so the load still
  // finishes, and the advert finds a pause that is not its own and must leave it in place.
  stage::director().pause();  // the app went to the background
  rig.runFor(2);
  ASSERT_TRUE(rig.host->interstitialShown());
  rig.tap(closeButton());
  EXPECT_FALSE(rig.host->interstitialShown());
  EXPECT_TRUE(stage::director().isPaused());
}

TEST(HostInterstitial, TurnedOffShowsNone) {
  host::HostOptions options;
  options.interstitials = false;
  HostRig rig(options);
  rig.send(messages::loadAdMobInterstitial);
  rig.send(messages::requestAdMobInterstitial);
  // Long enough for either request to have loaded, so the absence is not just a matter of waiting.
  rig.runFor(3);
  EXPECT_FALSE(rig.host->interstitialShown());
  EXPECT_FALSE(stage::director().isPaused());
}

}  // namespace
}  // namespace tutu::testing
