// The hospital's way on: "next" asks the host for the rewarded video until the host reports
// it watched, and then leads on at once, without an interstitial. Played through the host
// messages and, at the end, with the desktop host's own rewarded video.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/host_messages.h"
#include "host/desktop_host.h"
#include "stage/particle/particle_system.h"
#include "tests/game/hospital_play.h"

namespace tutu::testing {
namespace {

using hospital::Tool;
namespace a = hospital_assets;

// Where the unlocked "next" leads: the last activity of the chain.
constexpr const char* kTheater = "GamePlaySceneTheater";
constexpr const char* kHospital = "GamePlaySceneHospital";
constexpr double kFade = 0.5 + 0.1;
// The desktop host's video counts down this long before it reports the video watched.
constexpr double kVideoSeconds = 5.0;

int count(const std::vector<std::string>& names, const std::string& name) {
  return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// On the way on: no second video and no interstitial (the theater may show its banner).
void expectNoAdverts(const HospitalVisit& visit, const std::string& label) {
  const auto names = visit.game.hostMessageNames();
  EXPECT_EQ(count(names, "callUnityAd10"), 0) << label;
  EXPECT_EQ(count(names, "loadAdMobInterstitial"), 0) << label;
  EXPECT_EQ(count(names, "requestAdMobInterstitial"), 0) << label;
}

class HospitalVideo : public ::testing::TestWithParam<int> {};

TEST_P(HospitalVideo, NextBeforeTheVideoAsksTheHostForItOnEveryTapAndStays) {
  HospitalVisit visit(GetParam());
  visit.game.advance(hospital_time::intro);
  visit.game.clearHostLog();
  for (int tap = 1; tap <= 2; ++tap) {
    visit.tap("next");
    visit.game.advance(kFade);
    ASSERT_EQ(visit.game.sceneName(), kHospital) << "tap " << tap;
    EXPECT_EQ(visit.game.hostLog().size(), static_cast<std::size_t>(tap));
    EXPECT_EQ(visit.game.hostLog().back(), (HostMessage{0, "callUnityAd10", {}})) << "tap " << tap;
    EXPECT_EQ(visit.played(a::buttonSound), tap);
  }
  // Asking did not disturb the treatment: the shower still answers.
  EXPECT_TRUE(visit.hospital().isToolEnabled(Tool::Shower));
  visit.tap("shower");
  EXPECT_EQ(visit.played(a::spray), 1);
}

TEST_P(HospitalVideo, TheLockedNextKeepsItsTouchSoTheSparkleGoesOutWhenTheFingerLifts) {
  HospitalVisit visit(GetParam());
  visit.game.advance(hospital_time::intro);
  auto* sparkle = dynamic_cast<stage::ParticleSystem*>(visit.game.node("touchSparkle"));
  ASSERT_NE(sparkle, nullptr);
  const stage::Vec2 next = visit.game.centreOf("next");
  visit.game.touchBegin(next);
  visit.game.step();
  EXPECT_TRUE(sparkle->isEmitting());
  visit.game.touchEnd(next);
  visit.game.step();
  EXPECT_FALSE(sparkle->isEmitting()) << "the sparkle burns on the button until the next touch";
  EXPECT_EQ(visit.game.sceneName(), kHospital);
}

TEST_P(HospitalVideo, OnceTheHostReportsTheVideoNextLeadsOnWithinAFifthOfASecond) {
  // The report may come at any moment between two reads of the flag.
  for (int framesBeforeReply = 0; framesBeforeReply < 6; ++framesBeforeReply) {
    HospitalVisit visit(GetParam());
    visit.game.advance(hospital_time::intro);
    visit.tap("next");
    ASSERT_EQ(count(visit.game.hostMessageNames(), "callUnityAd10"), 1);
    visit.game.step(framesBeforeReply);
    visit.game.reply("returnFromUnity", {{"bundleid", "10"}});
    visit.game.advance(0.2);
    visit.game.clearHostLog();
    visit.tap("next");
    visit.game.advance(kFade);
    EXPECT_EQ(visit.game.sceneName(), kTheater) << framesBeforeReply << " frames";
    expectNoAdverts(visit, std::to_string(framesBeforeReply) + " frames before the reply");
  }
}

TEST_P(HospitalVideo, AnotherVideosReportLeavesNextAsking) {
  HospitalVisit visit(GetParam());
  visit.game.advance(hospital_time::intro);
  visit.game.reply("returnFromUnity", {{"bundleid", "11"}});
  visit.game.advance(1.0);
  visit.tap("next");
  visit.game.advance(kFade);
  EXPECT_EQ(visit.game.sceneName(), kHospital);
  EXPECT_EQ(count(visit.game.hostMessageNames(), "callUnityAd10"), 1);
  EXPECT_FALSE(visit.hospital().isNextUnlocked());
}

TEST_P(HospitalVideo, WithTheVideoWatchedBeforeNextWorksAtOnceAndTheFlagIsReadOnceMore) {
  HospitalVisit visit(GetParam(), /*videoWatched=*/true);
  EXPECT_TRUE(visit.hospital().isNextUnlocked());
  EXPECT_EQ(visit.hospital().videoFlagReads(), 1);
  // The read scheduled at creation runs once, 0.2 s later, and stops the polling.
  visit.game.advance(0.25);
  EXPECT_EQ(visit.hospital().videoFlagReads(), 2);
  visit.game.advance(2.0);
  EXPECT_EQ(visit.hospital().videoFlagReads(), 2);
  visit.game.clearHostLog();
  visit.tap("next");
  visit.game.advance(kFade);
  EXPECT_EQ(visit.game.sceneName(), kTheater);
  expectNoAdverts(visit, "video watched before");
}

TEST_P(HospitalVideo, UntilTheVideoIsWatchedTheFlagIsReadFiveTimesASecond) {
  HospitalVisit visit(GetParam());
  EXPECT_EQ(visit.hospital().videoFlagReads(), 1);
  visit.game.advance(2.0 + 0.05);
  EXPECT_EQ(visit.hospital().videoFlagReads(), 1 + 10);
}

// The desktop host as the phone stand-in, its video played at once, answering the bridge and stepped with the game.
class WithDesktopHost {
 public:
  explicit WithDesktopHost(HospitalVisit& visit, host::HostMode mode = host::HostMode::Phone)
      : visit_(visit), host_(options(mode)) {
    host_.attach();
  }
  void run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 30) {
      host_.update(1.0 / 30);
      visit_.game.step();
    }
  }
  bool videoShown() const { return host_.videoShown(); }
  bool interstitialShown() const { return host_.interstitialShown(); }
  host::ParentalGate& gate() { return host_.gate(); }

 private:
  static host::HostOptions options(host::HostMode mode) {
    host::HostOptions o;
    o.mode = mode;
    o.video = host::HostOptions::Video::Watch;
    return o;
  }
  HospitalVisit& visit_;
  host::DesktopHost host_;
};

// An advert that comes over the game while a finger cleans a wound takes the gesture away:
// the stick goes back as if the finger had lifted, and the rest of the rub reaches nothing.
TEST_P(HospitalVideo, AnAdvertComingInUnderAFingerEndsItsTouchForTheScene) {
  HospitalVisit visit(GetParam());
  WithDesktopHost host(visit);
  visit.playUpTo(Tool::Stick);
  visit.grab("stick");
  visit.rubAt(visit.woundAt(1), 20);
  ASSERT_LT(visit.wound(1), 255) << "the stick is cleaning";
  SendMessageWithParams(messages::loadAdMobInterstitial);
  const auto rub = [&](int i) {
    visit.game.touchMove(visit.woundAt(1) + stage::Vec2{i % 2 ? 2.0f : -2.0f, 0});
    host.run(1.0 / 30);
  };
  int frame = 0;
  while (!host.interstitialShown() && frame < 90) rub(frame++);  // it loads, the finger rubs on
  ASSERT_TRUE(host.interstitialShown());
  const int wound = visit.wound(1);
  for (int i = 0; i < 60; ++i) rub(frame++);
  EXPECT_EQ(visit.wound(1), wound) << "the covered scene was played";
  EXPECT_FALSE(visit.hospital().isStickGrabbed());
  EXPECT_FALSE(visit.circleShown(2)) << "the stick was not let go";
  visit.game.touchEnd(visit.woundAt(1));
  visit.game.step();
}

TEST_P(HospitalVideo, WatchingTheDesktopHostsRewardedVideoUnlocksNext) {
  HospitalVisit visit(GetParam());
  WithDesktopHost host(visit);
  host.run(hospital_time::intro);
  visit.tap("next");
  host.run(1.0);
  ASSERT_TRUE(host.videoShown());
  EXPECT_EQ(visit.game.sceneName(), kHospital);
  EXPECT_FALSE(visit.hospital().isNextUnlocked()) << "unlocked before the video was watched";

  host.run(kVideoSeconds);
  EXPECT_FALSE(host.videoShown());
  host.run(0.3);
  EXPECT_TRUE(visit.hospital().isNextUnlocked());
  visit.tap("next");
  host.run(kFade);
  EXPECT_EQ(visit.game.sceneName(), kTheater);
  EXPECT_FALSE(host.interstitialShown());
}

// The desktop product: no video, a grown-up's sum instead; a burst of taps asks once.
TEST_P(HospitalVideo, InFamilyModeAPassedParentalGateUnlocksNextAndAFailedOneDoesNot) {
  HospitalVisit visit(GetParam());
  WithDesktopHost host(visit, host::HostMode::Family);
  host.run(hospital_time::intro);
  for (int i = 0; i < 5; ++i) {
    visit.tap("next");
    host.run(0.1);
  }
  ASSERT_TRUE(host.gate().shown());
  EXPECT_FALSE(host.videoShown());
  const int wrong = host.gate().answer() + 1;
  host.gate().choose(wrong);
  host.run(0.5);
  EXPECT_FALSE(visit.hospital().isNextUnlocked()) << "a wrong sum unlocked the theater";

  visit.tap("next");
  host.run(0.1);
  ASSERT_TRUE(host.gate().shown()) << "a new tap asks again";
  host.gate().choose(host.gate().answer());
  host.run(0.3);
  EXPECT_TRUE(visit.hospital().isNextUnlocked());
  visit.tap("next");
  host.run(kFade);
  EXPECT_EQ(visit.game.sceneName(), kTheater);
}

INSTANTIATE_TEST_SUITE_P(Banner, HospitalVideo, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
