// The host bridge: envelope coding, and replies from other threads reaching the game's
// handler on the main thread, in order, only between frames.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "stage/bridge/bridge.h"
#include "tests/support/stage_driver.h"

using stage::Bridge;

namespace {

// Decoding must give back exactly what was encoded, including quotes, backslashes, control
// characters, text beyond ASCII, and an empty name or key.
TEST(BridgeEnvelope, EncodeAndDecodeRoundTrip) {
  struct Case {
    std::string name;
    Bridge::Params params;
  };
  // The last case passes the length 3 explicitly, because a string built from the bare literal
  // would end at the NUL and hold just "a".
  const Case cases[] = {
      {"showBanner", {}},
      {"say \"hi\"", {{"quote", "she said \"pirouette\""}, {"slash", "C:\\tutu\\"}}},
      {"unicodé", {{"dancer", "Ballerina 🩰"}, {"chinese", "芭蕾舞"}, {"newline", "a\nb\tc"}}},
      {"", {{"", ""}, {"control", std::string("x\x01y")}}},
      {"nul", {{"k", std::string("a\0b", 3)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto decoded = Bridge::decode(Bridge::encode(c.name, c.params));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->first, c.name);
    EXPECT_EQ(decoded->second, c.params);
  }
}

TEST(BridgeEnvelope, TextThatIsNotUtf8StillMakesAValidEnvelope) {
  // Three kinds of bad UTF-8: 0xFF, which never occurs in it, 0xC3, a lead byte with nothing after
  // it, and ED A0 80, an encoded surrogate. The name and key must come back with U+FFFD (EF BF BD)
  // in place of the bad byte; the value's replacement is not checked.
  auto decoded = Bridge::decode(Bridge::encode("bad\xff", {{"k\xc3", "v\xed\xa0\x80"}}));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->first, "bad\xEF\xBF\xBD");
  EXPECT_EQ(decoded->second.count("k\xEF\xBF\xBD"), 1u);
}

TEST(BridgeEnvelope, DecodeAcceptsLooseRepliesAndRejectsMalformedOnes) {
  struct Case {
    const char* json;
    bool accepted;
    std::string name;
    Bridge::Params params;
  };
  // Numbers and booleans become text (90 gives "90"), a null parameter becomes an empty string,
  // and nested objects and lists are left out while their neighbours stay. A missing or null name
  // reads as empty, but a numeric name, or params that are neither an object nor null, rejects the
  // whole envelope.
  const Case cases[] = {
      {R"({"name":"bannerHeight","params":{"height":"90"}})", true, "bannerHeight", {{"height", "90"}}},
      {R"({"name":"bannerHeight","params":{"height":90,"scale":1.5,"shown":true,"hidden":false}})",
       true,
       "bannerHeight",
       {{"height", "90"}, {"scale", "1.5"}, {"shown", "true"}, {"hidden", "false"}}},
      {R"({"name":"x","params":{"gone":null,"nested":{"a":"b"},"list":[1],"kept":"y"}})",
       true,
       "x",
       {{"gone", ""}, {"kept", "y"}}},
      {R"({"params":{"a":"b"}})", true, "", {{"a", "b"}}},
      {R"({"name":null})", true, "", {}},
      {R"({"name":"videoWatched","params":null})", true, "videoWatched", {}},
      {"", false, "", {}},
      {"not json", false, "", {}},
      {R"(["name","x"])", false, "", {}},
      {R"("just a string")", false, "", {}},
      {R"({"name":"x")", false, "", {}},
      {R"({"name":42})", false, "", {}},
      {R"({"name":"x","params":["a"]})", false, "", {}},
      {R"({"name":"x","params":"a=b"})", false, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    auto decoded = Bridge::decode(c.json);
    ASSERT_EQ(decoded.has_value(), c.accepted);
    // A rejected envelope has no value to look into, so the field checks apply to accepted cases
    // alone.
    if (!decoded) continue;
    EXPECT_EQ(decoded->first, c.name);
    EXPECT_EQ(decoded->second, c.params);
  }
}

class BridgeRun : public ::testing::Test {
 protected:
  // Declared before the bridge, which is built on this driver's main queue; members are destroyed
  // in reverse, so the queue's owner outlives the bridge.
  tutu::testing::StageDriver driver;
  Bridge bridge{driver.director().mainQueue()};
};

TEST_F(BridgeRun, SendHandsTheEnvelopeToTheHostAndTellsTheObserver) {
  std::vector<std::string> envelopes;
  std::vector<std::pair<bool, std::string>> observed;
  bridge.setHostSink([&](const std::string& json) { envelopes.push_back(json); });
  bridge.setObserver(
      [&](bool outgoing, const std::string& name, const Bridge::Params&) { observed.emplace_back(outgoing, name); });
  bridge.send("showBanner", {{"position", "top"}});
  // No step has run yet: the sink is called within send itself, unlike replies, which wait for a
  // frame.
  ASSERT_EQ(envelopes.size(), 1u);
  auto decoded = Bridge::decode(envelopes[0]);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->first, "showBanner");
  EXPECT_EQ(decoded->second, (Bridge::Params{{"position", "top"}}));

  bridge.setReplyHandler([](const std::string&, const Bridge::Params&) {});
  bridge.postReply(R"({"name":"bannerHeight","params":{"height":"90"}})");
  driver.step();
  EXPECT_EQ(observed, (std::vector<std::pair<bool, std::string>>{{true, "showBanner"}, {false, "bannerHeight"}}));
}

TEST_F(BridgeRun, RepliesFromManyThreadsArriveOnTheMainThreadInOrderOnlyWhenTheDirectorSteps) {
  constexpr int kThreads = 4;
  constexpr int kRepliesEach = 200;
  struct Heard {
    int thread;
    int sequence;
    std::thread::id on;
  };
  std::vector<Heard> heard;
  bridge.setReplyHandler([&](const std::string& name, const Bridge::Params& params) {
    EXPECT_EQ(name, "reply");
    heard.push_back({std::stoi(params.at("thread")), std::stoi(params.at("seq")), std::this_thread::get_id()});
  });

  std::vector<std::thread> hosts;
  hosts.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    hosts.emplace_back([this, t] {
      for (int i = 0; i < kRepliesEach; ++i) {
        bridge.postReply(Bridge::encode("reply", {{"thread", std::to_string(t)}, {"seq", std::to_string(i)}}));
        // Sent at i = 0, 50, 100 and 150, so 16 torn envelopes mix with the 800 good ones and must
        // not disturb their count or order.
        if (i % 50 == 0) bridge.postReply("{\"name\":\"reply\",");  // torn envelope: dropped
      }
    });
  }
  // Joining first means every reply is already queued, so the empty list below shows waiting
  // rather than slow threads.
  for (auto& host : hosts) host.join();
  EXPECT_TRUE(heard.empty()) << "replies must wait for the frame";

  driver.step();
  ASSERT_EQ(heard.size(), static_cast<std::size_t>(kThreads * kRepliesEach));
  // Next sequence number expected from each thread. Order is checked per thread only: 0:0, 1:0,
  // 0:1 passes, but 0:1 before 0:0 fails.
  std::vector<int> next(kThreads, 0);
  for (const Heard& h : heard) {
    EXPECT_EQ(h.on, std::this_thread::get_id());
    EXPECT_EQ(h.sequence, next[static_cast<std::size_t>(h.thread)]++) << "thread " << h.thread;
  }
}

TEST_F(BridgeRun, RepliesQueuedForABridgeThatIsGoneAreDropped) {
  int heard = 0;
  // Held by pointer so it can be destroyed while the driver's queue lives on.
  auto doomed = std::make_unique<Bridge>(driver.director().mainQueue());
  doomed->setReplyHandler([&](const std::string&, const Bridge::Params&) { ++heard; });
  // Joined at once, so the reply is posted before the bridge goes; the step then meets a reply
  // whose bridge no longer exists.
  std::thread([&] { doomed->postReply(Bridge::encode("videoWatched", {})); }).join();
  doomed.reset();
  driver.step();
  EXPECT_EQ(heard, 0);
}

}  // namespace
