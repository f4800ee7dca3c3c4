// The banner: its answer comes after the load delay with the height the game squeezes by,
// never with height 0, and its strip shows only while the game asks and the height is known.
#include <gtest/gtest.h>

#include "game/core/host_messages.h"
#include "stage/director/director.h"
#include "tests/host/host_rig.h"

namespace tutu::testing {
namespace {

// A configured height of -1 makes the banner a tenth of the frame's height, rounded: 485 gives
// 48.5 and so 49. Any other height in the table is answered as it stands, so 90 wins over the 64
// that its 640 frame would give.
TEST(HostBanner, AnswersAfterTheDelayWithTheBannerHeight) {
  struct Case {
    const char* what;
    int configured;
    double delay;
    stage::Size frame;
    const char* height;
  };
  const Case cases[] = {
      {"a tenth of the default frame", -1, 1.0, {960, 640}, "64"},
      {"a tenth of a taller frame", -1, 1.0, {1280, 720}, "72"},
      {"a tenth rounded to a whole pixel", -1, 0.5, {800, 485}, "49"},
      {"a configured height", 90, 2.0, {960, 640}, "90"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host::HostOptions options;
    options.bannerHeight = c.configured;
    options.bannerDelay = c.delay;
    HostRig rig(options);
    stage::director().view().setFrameSize(c.frame);
    rig.send(messages::loadAdMobBanner);
    // Stops one frame short of the delay, so the single frame after it must bring the answer:
    // neither earlier nor later passes.
    rig.runFor(c.delay - StageDriver::kFrame);
    EXPECT_TRUE(rig.replies.empty());
    EXPECT_EQ(rig.host->bannerHeight(), 0);
    rig.frame();
    ASSERT_EQ(rig.replies.size(), 1u);
    EXPECT_EQ(rig.replies[0].name, messages::returnFromBanner);
    EXPECT_EQ(rig.replies[0].params, (stage::Bridge::Params{{messages::bundleid, c.height}}));
    EXPECT_EQ(std::to_string(rig.host->bannerHeight()), c.height);
    // Three seconds is longer than the longest delay in the table, so an answer that repeated
    // itself would show up here.
    rig.runFor(3);
    EXPECT_EQ(rig.replies.size(), 1u) << "one request, one answer";
  }
}

// With -1 the new frame brings a second reply without a new request, 1080 / 10 = 108, while a
// configured 90 sends nothing more.
TEST(HostBanner, AResizedFrameIsAnsweredWithItsNewHeightOnlyWhenTheBannerFollowsTheFrame) {
  for (int configured : {-1, 90}) {
    SCOPED_TRACE(configured);
    host::HostOptions options;
    options.bannerHeight = configured;
    HostRig rig(options);
    stage::director().view().setFrameSize({960, 640});
    rig.host->frameResized();  // before any answer: nothing to correct
    rig.send(messages::loadAdMobBanner);
    rig.runFor(1.1);
    ASSERT_EQ(rig.replies.size(), 1u);
    stage::director().view().setFrameSize({1620, 1080});
    rig.host->frameResized();
    rig.frame();
    if (configured == -1) {
      ASSERT_EQ(rig.replies.size(), 2u);
      EXPECT_EQ(rig.replies[1].params, (stage::Bridge::Params{{messages::bundleid, "108"}}));
    } else {
      EXPECT_EQ(rig.replies.size(), 1u) << "a fixed height stays";
    }
  }
}

TEST(HostBanner, RequestsWhileLoadingAreOneBannerAndALaterRequestIsAnsweredAgain) {
  HostRig rig;
  rig.send(messages::loadAdMobBanner);
  // The second request falls halfway through the wait. The answer is due 1 s after the first one;
  // a restarted delay would bring it only at 1.5 s and leave the replies empty below.
  rig.runFor(0.5);
  rig.send(messages::loadAdMobBanner, {{messages::bundleid, messages::loadADMob}});
  rig.runFor(0.5);
  ASSERT_EQ(rig.replies.size(), 1u) << "the first request's delay is not restarted";
  rig.send(messages::loadAdMobBanner, {{messages::bundleid, messages::loadADMob}});
  rig.runFor(1);
  EXPECT_EQ(rig.replies.size(), 2u);
}

// Each round asks for both loading and showing, so the strip stays away because of its height and
// not for want of a request.
TEST(HostBanner, HeightZeroNeverAnswersAndNeverShows) {
  host::HostOptions options;
  options.bannerHeight = 0;
  HostRig rig(options);
  for (int i = 0; i < 5; ++i) {
    rig.send(messages::loadAdMobBanner, {{messages::bundleid, messages::loadADMob}});
    rig.send(messages::showAd);
    rig.runFor(2);
  }
  EXPECT_TRUE(rig.replies.empty());
  EXPECT_FALSE(rig.host->bannerShown());
  // A point this close to the edge would lie on a strip of the usual height; here the touch is
  // left to the game.
  EXPECT_FALSE(rig.host->touch(0, {480, 5}));
}

TEST(HostBanner, StripFollowsShowAndHideOnceTheHeightIsKnown) {
  HostRig rig;
  // This early request is remembered: no other one is sent before the strip appears with the
  // answer.
  rig.send(messages::showAd);
  EXPECT_FALSE(rig.host->bannerShown()) << "no strip before the height is known";
  rig.send(messages::loadAdMobBanner);
  rig.runFor(1);
  EXPECT_TRUE(rig.host->bannerShown());
  rig.send(messages::hideAd);
  EXPECT_FALSE(rig.host->bannerShown());
  EXPECT_FALSE(rig.host->touch(0, {480, 5})) << "a hidden banner takes no touch";
  rig.send(messages::showAd);
  EXPECT_TRUE(rig.host->bannerShown());
}

// The first argument is the touch's phase: 0 begins, 1 moves, 2 ends. Where a touch begins decides
// whose it is until it ends, and true means the banner took it.
TEST(HostBanner, TouchesOnTheStripAreTheBannersAndTheRestTheGames) {
  HostRig rig;
  rig.send(messages::loadAdMobBanner);
  rig.send(messages::showAd);
  rig.runFor(1);
  // The points below rely on this height: y 30 lies on the strip, 70 just past it and 300 far into
  // the game.
  ASSERT_EQ(rig.host->bannerHeight(), 64);
  EXPECT_TRUE(rig.host->touch(0, {480, 30}));
  EXPECT_TRUE(rig.host->touch(1, {480, 300})) << "a touch that began on the banner stays the banner's";
  EXPECT_TRUE(rig.host->touch(2, {480, 300}));
  EXPECT_FALSE(rig.host->touch(0, {480, 70}));
  EXPECT_FALSE(rig.host->touch(1, {480, 30})) << "a game touch moving over the banner stays the game's";
  EXPECT_FALSE(rig.host->touch(2, {480, 30}));
}

}  // namespace
}  // namespace tutu::testing
