// The desktop product's family mode against the phone stand-in: what each host request does
// in either mode, and the parental gate in front of store pages and the rewarded unlock.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/message_names.h"
#include "host/host_tables.h"
#include "host/modal_card.h"
#include "stage/director/director.h"
#include "stage/resource/files.h"
#include "tests/host/host_rig.h"

namespace tutu::testing {
namespace {

using host::HostMode;

host::HostOptions inMode(HostMode mode) {
  host::HostOptions options;
  options.mode = mode;
  options.video = host::HostOptions::Video::Watch;
  return options;
}

// The gate's numbers are fixed: the first choice is always the answer.
host::HostHooks firstIsRight() {
  host::HostHooks hooks;
  hooks.pick = [](int) { return 0; };
  return hooks;
}

host::ModalCard card() { return host::ModalCard::forFrame(stage::director().view().frameSize()); }

struct ModeCase {
  HostMode mode;
  const char* bannerHeight;  // what the banner request is answered with
  bool interstitial;         // an interstitial covers the game after a request
  bool video;                // a rewarded request starts the video countdown
  bool gate;                 // a rewarded request asks a grown-up first
};

TEST(HostModes, EachRequestIsAnsweredAsTheModeSays) {
  const ModeCase cases[] = {
      {HostMode::Family, "0", false, false, true},
      {HostMode::Phone, "64", true, true, false},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.mode == HostMode::Family ? "family" : "phone");
    HostRig rig(inMode(c.mode), firstIsRight());
    rig.send(messages::loadAdMobBanner, {{messages::bundleid, messages::loadADMob}});
    rig.runFor(2);
    ASSERT_EQ(rig.replies.size(), 1u);
    EXPECT_EQ(rig.replies[0].name, messages::returnFromBanner);
    EXPECT_EQ(rig.replies[0].params.at(messages::bundleid), c.bannerHeight);
    rig.send(messages::showAd);
    rig.frame();
    EXPECT_EQ(rig.host->bannerHeight() > 0, c.mode == HostMode::Phone) << "a strip only on the phone";

    rig.send(messages::loadAdMobInterstitial, {{messages::bundleid, messages::loadADMob}});
    rig.runFor(1.5);
    EXPECT_EQ(rig.host->interstitialShown(), c.interstitial);
    rig.runFor(6);

    rig.replies.clear();
    rig.send(messages::callUnityAd10);
    rig.frame();
    EXPECT_EQ(rig.host->videoShown(), c.video);
    EXPECT_EQ(rig.host->gate().shown(), c.gate);
  }
}

TEST(HostModes, APassedGateRepliesExactlyAsAWatchedVideoAndAFailedOneAsASkippedOne) {
  // What a watched video says on the phone stand-in.
  HostRig phone(inMode(HostMode::Phone));
  phone.send(messages::callUnityAd10);
  phone.runFor(6);
  ASSERT_EQ(phone.replies.size(), 1u);
  const Reply watched = phone.replies[0];
  phone.host.reset();

  for (bool rightAnswer : {true, false}) {
    SCOPED_TRACE(rightAnswer ? "right" : "wrong");
    HostRig rig(inMode(HostMode::Family), firstIsRight());
    rig.send(messages::callUnityAd10);
    rig.frame();
    ASSERT_TRUE(rig.host->gate().shown());
    EXPECT_TRUE(stage::director().isPaused()) << "the game waits under the gate";
    // A grown-up taps the first number button (the answer) or the second (a wrong one).
    EXPECT_TRUE(rig.tap(card().button(rightAnswer ? 0 : 1, 4).centre()));
    EXPECT_FALSE(rig.host->gate().shown());
    EXPECT_FALSE(stage::director().isPaused());
    if (rightAnswer) {
      ASSERT_EQ(rig.replies.size(), 1u);
      EXPECT_EQ(rig.replies[0].name, watched.name);
      EXPECT_EQ(rig.replies[0].params, watched.params);
    } else {
      EXPECT_TRUE(rig.replies.empty());
    }
  }
}

TEST(ParentalGate, TheQuestionIsWordsAndTheAnswerIsAmongFourDistinctNumbers) {
  for (int seed = 0; seed < 50; ++seed) {
    host::PauseHold pause;
    unsigned n = static_cast<unsigned>(seed);
    host::ParentalGate gate(pause, [&n](int range) {
      n = n * 1103515245u + 12345u;  // a small fixed sequence per seed
      return static_cast<int>((n >> 16) % static_cast<unsigned>(range));
    });
    ASSERT_TRUE(gate.ask([] {}));
    EXPECT_EQ(std::count_if(gate.question().begin(), gate.question().end(), ::isdigit), 0) << gate.question();
    const auto& choices = gate.choices();
    EXPECT_EQ(std::count(choices.begin(), choices.end(), gate.answer()), 1);
    for (std::size_t i = 0; i < choices.size(); ++i)
      for (std::size_t j = i + 1; j < choices.size(); ++j) EXPECT_NE(choices[i], choices[j]);
    gate.close();
  }
}

TEST(ParentalGate, AWrongAnswerOrTheWayBackOpensNothing) {
  host::HostOptions options = inMode(HostMode::Family);
  options.openLinks = true;
  std::vector<std::vector<std::string>> spawned;
  host::HostHooks hooks = firstIsRight();
  hooks.spawn = [&](const std::vector<std::string>& argv) {
    spawned.push_back(argv);
    return true;
  };
  HostRig rig(options, hooks);
  for (const stage::Vec2 tap : {card().button(2, 4).centre(), card().close.centre()}) {
    stage::files().openURL("market://details?id=com.tutu.ballet");
    ASSERT_TRUE(rig.host->gate().shown());
    EXPECT_TRUE(rig.tap(tap));
    EXPECT_FALSE(rig.host->gate().shown());
  }
  EXPECT_TRUE(spawned.empty());
  EXPECT_TRUE(rig.host->links().empty());
}

TEST(ParentalGate, FiveQuickTapsOnALinkOpenOneGateAndOneLink) {
  host::HostOptions options = inMode(HostMode::Family);
  options.openLinks = true;
  int spawned = 0;
  host::HostHooks hooks = firstIsRight();
  hooks.spawn = [&](const std::vector<std::string>&) { return ++spawned > 0; };
  HostRig rig(options, hooks);
  for (int i = 0; i < 5; ++i) {
    stage::files().openURL("market://details?id=com.tutu.ballet");
    rig.frame();
  }
  EXPECT_TRUE(rig.host->gate().shown());
  EXPECT_TRUE(rig.tap(card().button(0, 4).centre()));
  rig.runFor(1);
  EXPECT_EQ(spawned, 1);
  EXPECT_EQ(rig.host->links().size(), 1u);
  // The toast says what happened, never the address.
  for (const std::string& toast : rig.host->toasts()) EXPECT_EQ(toast.find("market://"), std::string::npos);
}

}  // namespace
}  // namespace tutu::testing
