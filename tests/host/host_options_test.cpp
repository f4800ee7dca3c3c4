// The host's command-line flags: each good value lands in its option, a bad one is refused
// and leaves the options as they were.
#include <gtest/gtest.h>

#include "host/host_options.h"

namespace tutu::testing {
namespace {

using host::HostOptions;

// Compares the options field by field; an option has to be named here for the refusal test below
// to notice a change to it.
bool sameOptions(const HostOptions& a, const HostOptions& b) {
  return a.bannerHeight == b.bannerHeight && a.bannerDelay == b.bannerDelay && a.interstitials == b.interstitials &&
         a.interstitialLoad == b.interstitialLoad && a.video == b.video && a.openLinks == b.openLinks &&
         a.picturesFolder == b.picturesFolder;
}

TEST(HostOptionsParsing, GoodValuesLandInTheirOption) {
  struct Case {
    const char* flag;
    const char* value;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    bool (*check)(const HostOptions&);
  };
  // The flags that read no value are given "" and "whatever" to show that the text beside them
  // does not matter. The delays are compared with ==, so "0.1" has to parse to exactly the value
  // of the literal 0.1.
  const Case cases[] = {
      {"--banner-height", "90", [](const HostOptions& o) { return o.bannerHeight == 90; }},
      {"--banner-height", "0", [](const HostOptions& o) { return o.bannerHeight == 0; }},
      {"--banner-delay", "2.5", [](const HostOptions& o) { return o.bannerDelay == 2.5; }},
      {"--banner-delay", "0", [](const HostOptions& o) { return o.bannerDelay == 0; }},
      {"--interstitial-load", "0.1", [](const HostOptions& o) { return o.interstitialLoad == 0.1; }},
      {"--no-interstitials", "", [](const HostOptions& o) { return !o.interstitials; }},
      {"--video", "watch", [](const HostOptions& o) { return o.video == HostOptions::Video::Watch; }},
      {"--video", "skip", [](const HostOptions& o) { return o.video == HostOptions::Video::Skip; }},
      {"--video", "ask", [](const HostOptions& o) { return o.video == HostOptions::Video::Ask; }},
      {"--open-links", "whatever", [](const HostOptions& o) { return o.openLinks; }},
      {"--pictures", "/tmp/my pictures", [](const HostOptions& o) { return o.picturesFolder == "/tmp/my pictures"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.flag) + " " + c.value);
    HostOptions options;
    EXPECT_TRUE(host::parseHostOption(c.flag, c.value, options));
    EXPECT_TRUE(c.check(options));
  }
}

TEST(HostOptionsParsing, BadValuesAndUnknownFlagsAreRefused) {
  // A number must use up its whole text, so "90px" and "1s" fail, and "99999999999" is too big for
  // a 32-bit int. "nan" and "inf" are texts that the standard number parsers accept, so they need
  // a check of their own. Names match whole and by case: "WATCH", "--banner" and "banner-height"
  // are all refused.
  const std::pair<const char*, const char*> cases[] = {
      {"--banner-height", "tall"},
      {"--banner-height", "90px"},
      {"--banner-height", ""},
      {"--banner-height", "-5"},
      {"--banner-height", "99999999999"},
      {"--banner-delay", "-1"},
      {"--banner-delay", "nan"},
      {"--banner-delay", "inf"},
      {"--banner-delay", "1s"},
      {"--interstitial-load", "soon"},
      {"--video", "WATCH"},
      {"--video", ""},
      {"--video", "fail"},
      {"--pictures", ""},
      {"--banner", "90"},
      {"--fullscreen", ""},
      {"banner-height", "90"},
  };
  for (const auto& [flag, value] : cases) {
    SCOPED_TRACE(std::string(flag) + " '" + value + "'");
    HostOptions options;
    EXPECT_FALSE(host::parseHostOption(flag, value, options));
    // The options started as defaults, so equality with a new HostOptions shows that the refused
    // value left no trace.
    EXPECT_TRUE(sameOptions(options, HostOptions{}));
  }
}

TEST(HostOptionsParsing, TheAppKnowsWhichFlagsReadAValue) {
  EXPECT_TRUE(host::hostOptionTakesValue("--video"));
  EXPECT_TRUE(host::hostOptionTakesValue("--pictures"));
  // Known flag and flag with a value are separate questions: "--no-interstitials" is a host
  // option, yet the argument after it is not its value.
  EXPECT_FALSE(host::hostOptionTakesValue("--open-links"));
  EXPECT_FALSE(host::hostOptionTakesValue("--no-interstitials"));
  EXPECT_TRUE(host::isHostOption("--no-interstitials"));
  EXPECT_FALSE(host::isHostOption("--headless"));
}

}  // namespace
}  // namespace tutu::testing
