// The rewarded video: "watched" reaches the game only when the countdown has run out; closed
// early or skipped, the game hears nothing and plays on.
#include <gtest/gtest.h>

#include "game/core/host_messages.h"
#include "host/modal_card.h"
#include "stage/director/director.h"
#include "tests/host/host_rig.h"

namespace tutu::testing {
namespace {

using Video = host::HostOptions::Video;

// Puts the host in one video mode per test, sends callUnityAd10 as the game would, lets game time
// pass and looks at the replies the rig has gathered. In Watch mode a five second countdown starts
// at once; in Ask mode it starts only after a tap on the first button. The director stays paused
// while the video shows. Taps are aimed at a card laid out from the director's current frame size,
// so the rig has to exist before this is called.
host::ModalCard card() { return host::ModalCard::forFrame(stage::director().view().frameSize()); }

host::HostOptions withVideo(Video video) {
  host::HostOptions options;
  options.video = video;
  return options;
}

const Reply kWatched{messages::returnFromUnity, {{messages::bundleid, "10"}}};

// The count is asserted before replies[0] is read, since indexing an empty vector is undefined.
// That ASSERT returns from this helper only; the calling test goes on.
void expectWatchedReply(const HostRig& rig) {
  ASSERT_EQ(rig.replies.size(), 1u);
  EXPECT_EQ(rig.replies[0].name, kWatched.name);
  EXPECT_EQ(rig.replies[0].params, kWatched.params);
}

TEST(HostRewardedVideo, WatchRepliesOnlyWhenTheCountdownHasRunOut) {
  HostRig rig(withVideo(Video::Watch));
  rig.send(messages::callUnityAd10);
  EXPECT_TRUE(rig.host->videoShown());
  EXPECT_TRUE(stage::director().isPaused());
  // Stops one frame short of five seconds, so the single frame that follows must bring the reply,
  // close the video and resume the director together.
  rig.runFor(5 - StageDriver::kFrame);
  EXPECT_TRUE(rig.replies.empty());
  EXPECT_TRUE(rig.host->videoShown());
  rig.frame();
  expectWatchedReply(rig);
  EXPECT_FALSE(rig.host->videoShown());
  EXPECT_FALSE(stage::director().isPaused());
}

TEST(HostRewardedVideo, ClosedEarlyNeverReplies) {
  HostRig rig(withVideo(Video::Watch));
  rig.send(messages::callUnityAd10);
  rig.runFor(4);
  EXPECT_TRUE(rig.tap(card().close.centre()));
  EXPECT_FALSE(rig.host->videoShown());
  EXPECT_FALSE(stage::director().isPaused());
  // 4 s before the tap and 5 s after it pass the point where the countdown would have ended, so a
  // timer left running would show up as a reply.
  rig.runFor(5);
  EXPECT_TRUE(rig.replies.empty());
}

TEST(HostRewardedVideo, AskWaitsForTheChoiceThenCountsDown) {
  HostRig rig(withVideo(Video::Ask));
  rig.send(messages::callUnityAd10);
  // 8 s is longer than the whole countdown: had it started without the choice, a reply would be
  // here.
  rig.runFor(8);
  EXPECT_TRUE(rig.host->videoShown());
  EXPECT_TRUE(rig.replies.empty()) << "nothing plays until the player says watch";
  EXPECT_TRUE(rig.tap(card().button(0, 2).centre()));
  // The countdown is measured from the tap and not from the call: 4.5 s is still too early, and
  // 0.5 s more completes the five.
  rig.runFor(4.5);
  EXPECT_TRUE(rig.replies.empty());
  rig.runFor(0.5);
  expectWatchedReply(rig);
}

TEST(HostRewardedVideo, AskDeclinedOrSkippedNeverReplies) {
  struct Case {
    const char* what;
    Video video;
    bool shows;
  };
  const Case cases[] = {{"ask, then close", Video::Ask, true}, {"skip", Video::Skip, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HostRig rig(withVideo(c.video));
    rig.send(messages::callUnityAd10);
    EXPECT_EQ(rig.host->videoShown(), c.shows);
    // Button 1 of 2 declines. Skip puts up no card, so there is nothing to tap in that case.
    if (c.shows) rig.tap(card().button(1, 2).centre());
    EXPECT_FALSE(rig.host->videoShown());
    EXPECT_FALSE(stage::director().isPaused());
    rig.runFor(8);
    EXPECT_TRUE(rig.replies.empty());
  }
}

TEST(HostRewardedVideo, ASecondCallWhileOnePlaysDoesNotRestartIt) {
  HostRig rig(withVideo(Video::Watch));
  rig.send(messages::callUnityAd10);
  rig.runFor(3);
  rig.send(messages::callUnityAd10);
  // 3 s and 2 s make five from the first call. A restart at the second call would not reply until
  // 8 s.
  rig.runFor(2);
  expectWatchedReply(rig);
  // Runs on to 10 s, past the 8 s mark where a countdown queued by the second call would have
  // replied again.
  rig.runFor(5);
  EXPECT_EQ(rig.replies.size(), 1u);
}

}  // namespace
}  // namespace tutu::testing
