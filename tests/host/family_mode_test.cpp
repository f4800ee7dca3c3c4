// The desktop product's family mode against the phone stand-in: what each host request does
// in either mode, and the parental gate in front of store pages and the rewarded unlock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/host_tables.h"
#include "host/parental_gate.h"
#include "protocol/message_names.h"
#include "stage/bridge/bridge.h"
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

// The gate's sums are fixed: the first pick everywhere, "ten plus two" (12).
host::HostHooks fixedSum() {
  host::HostHooks hooks;
  hooks.pick = [](int) { return 0; };
  return hooks;
}

stage::Size frameSize() { return stage::director().view().frameSize(); }

// A grown-up types `digits` on the gate's keypad, one finger tap a key.
void type(HostRig& rig, const std::string& digits) {
  for (char d : digits) EXPECT_TRUE(rig.tap(host::ParentalGate::keyRect(d - '0', frameSize()).centre()));
}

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
    HostRig rig(inMode(c.mode), fixedSum());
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
    HostRig rig(inMode(HostMode::Family), fixedSum());
    rig.send(messages::callUnityAd10);
    rig.frame();
    ASSERT_TRUE(rig.host->gate().shown());
    EXPECT_TRUE(stage::director().isPaused()) << "the game waits under the gate";
    // A grown-up types the answer, or a wrong one.
    type(rig, rightAnswer ? "12" : "21");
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

TEST(ParentalGate, TheQuestionIsASumInWordsWithATwoDigitAnswer) {
  for (std::uint32_t seed = 0; seed < 50; ++seed) {
    host::PauseHold pause;
    host::ParentalGate gate(pause, host::ParentalGate::seededPicker(seed));
    ASSERT_TRUE(gate.ask(host::GateFor::Store, [] {}));
    SCOPED_TRACE(gate.question());
    EXPECT_EQ(std::count_if(gate.question().begin(), gate.question().end(), ::isdigit), 0);
    EXPECT_NE(gate.question().find(" plus "), std::string::npos);
    // Two digits to type: one random key press in ten is right, two in a row one in a hundred.
    EXPECT_GE(gate.answer(), 10);
    EXPECT_LE(gate.answer(), 99);
    gate.close();
  }
}

TEST(ParentalGate, NumbersReadAsWords) {
  const std::pair<int, const char*> cases[] = {{0, "zero"},        {7, "seven"},         {13, "thirteen"},
                                               {20, "twenty"},     {23, "twenty-three"}, {39, "thirty-nine"},
                                               {48, "forty-eight"}};
  for (const auto& [n, words] : cases) EXPECT_EQ(host::numberInWords(n), words);
}

// The questions come from a real random source: launches do not all ask the same first, and
// a seeded gate (the monkey, a test) asks the same every time.
TEST(ParentalGate, UnseededGatesAskDifferentQuestionsAndSeededOnesRepeat) {
  const auto questions = [](host::ParentalGate::Picker pick) {
    host::PauseHold pause;
    host::ParentalGate gate(pause, std::move(pick));
    std::vector<std::string> asked;
    for (int i = 0; i < 6; ++i) {
      gate.ask(host::GateFor::Unlock, [] {});
      asked.push_back(gate.question());
      gate.close();
    }
    return asked;
  };
  EXPECT_NE(questions({}), questions({})) << "two launches asked the same six questions";
  EXPECT_EQ(questions(host::ParentalGate::seededPicker(7)), questions(host::ParentalGate::seededPicker(7)));
}

TEST(ParentalGate, SaysWhatItIsForAndTheEraseKeyTakesBackAWrongDigit) {
  const struct {
    const char* name;
    std::function<void()> ask;
    const char* says;
  } cases[] = {
      {"store", [] { stage::files().openURL("market://details?id=com.tutu.ballet"); }, host::texts::gateForStore},
      {"unlock", [] { stage::bridge().send(messages::callUnityAd10, {}); }, host::texts::gateForUnlock},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HostRig rig(inMode(HostMode::Family), fixedSum());
    c.ask();
    rig.frame();
    ASSERT_TRUE(rig.host->gate().shown());
    EXPECT_STREQ(rig.host->gate().purposeText(), c.says);
    type(rig, "1");
    EXPECT_EQ(rig.host->gate().typed(), "1");
    EXPECT_TRUE(rig.tap(host::ParentalGate::keyRect(host::ParentalGate::kErase, frameSize()).centre()));
    EXPECT_EQ(rig.host->gate().typed(), "");
    type(rig, "12");
    EXPECT_FALSE(rig.host->gate().shown()) << "the right answer passes";
  }
}

TEST(ParentalGate, TheBackKeyClosesTheGateAndIsNotTheGames) {
  HostRig rig(inMode(HostMode::Family), fixedSum());
  EXPECT_FALSE(rig.host->backKey(true)) << "with nothing over the game, the key is the game's";
  EXPECT_FALSE(rig.host->backKey(false));
  stage::files().openURL("market://details?id=com.tutu.ballet");
  ASSERT_TRUE(rig.host->gate().shown());
  EXPECT_TRUE(rig.host->backKey(true));
  EXPECT_FALSE(rig.host->gate().shown());
  EXPECT_TRUE(rig.host->backKey(false)) << "the release of a key the gate took is the gate's too";
  rig.runFor(1);
  EXPECT_TRUE(rig.host->links().empty());
}

TEST(ParentalGate, AWrongAnswerOrTheWayBackOpensNothing) {
  host::HostOptions options = inMode(HostMode::Family);
  options.openLinks = true;
  std::vector<std::vector<std::string>> spawned;
  host::HostHooks hooks = fixedSum();
  hooks.spawn = [&](const std::vector<std::string>& argv) {
    spawned.push_back(argv);
    return true;
  };
  HostRig rig(options, hooks);
  for (const char* answer : {"21", "13", ""}) {
    SCOPED_TRACE(*answer ? answer : "the way back");
    stage::files().openURL("market://details?id=com.tutu.ballet");
    ASSERT_TRUE(rig.host->gate().shown());
    if (*answer)
      type(rig, answer);
    else
      EXPECT_TRUE(rig.tap(host::ParentalGate::closeRect(frameSize()).centre()));
    EXPECT_FALSE(rig.host->gate().shown());
  }
  EXPECT_TRUE(spawned.empty());
  EXPECT_TRUE(rig.host->links().empty());
}

TEST(ParentalGate, FiveQuickTapsOnALinkOpenOneGateAndOneLink) {
  host::HostOptions options = inMode(HostMode::Family);
  options.openLinks = true;
  int spawned = 0;
  host::HostHooks hooks = fixedSum();
  hooks.spawn = [&](const std::vector<std::string>&) { return ++spawned > 0; };
  HostRig rig(options, hooks);
  for (int i = 0; i < 5; ++i) {
    stage::files().openURL("market://details?id=com.tutu.ballet");
    rig.frame();
  }
  EXPECT_TRUE(rig.host->gate().shown());
  type(rig, "12");
  rig.runFor(1);
  EXPECT_EQ(spawned, 1);
  EXPECT_EQ(rig.host->links().size(), 1u);
  ASSERT_FALSE(rig.host->toasts().empty());
  EXPECT_EQ(rig.host->toasts().back(), host::texts::linkOpened);
  // The toast says what happened, never the address.
  for (const std::string& toast : rig.host->toasts()) EXPECT_EQ(toast.find("market://"), std::string::npos);
}

}  // namespace
}  // namespace tutu::testing
