// The command line: our flags, the host's flags passed through, and what is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/language_choice.h"

namespace tutu::app {
namespace {

using Mode = CommandLine::Mode;

// Feeds argument lists to parseCommandLine as a user would type them, and checks the CommandLine
// that comes back. Its mode says which part to read: `window` after Mode::Window, `headless` after
// Mode::Headless, and `error` after Mode::Error. The tests therefore check the mode before they
// read any options, and print the parser's error when the mode is wrong. The last test calls
// chooseLanguage directly, which turns a requested language into a code and possibly an error. The
// tests share no state, so they can run in any order.
CommandLine parse(std::vector<std::string> args) { return parseCommandLine(args); }

TEST(CommandLine, WindowAndHeadlessFlags) {
  const CommandLine window =
      parse({"--size", "1280x720", "--fullscreen", "--mute", "--data", "/tmp/d", "--lang", "fr"});
  // An assertion, not an expectation: a refused line ends the test here with the parser's message
  // instead of failing on each option below.
  ASSERT_EQ(window.mode, Mode::Window) << window.error;
  EXPECT_EQ(window.window.width, 1280);
  EXPECT_EQ(window.window.height, 720);
  EXPECT_TRUE(window.window.fullscreen);
  EXPECT_TRUE(window.window.mute);
  // The data folder and the language sit in `launch`, a part the headless options have too, while
  // size, fullscreen and mute belong to the window itself.
  EXPECT_EQ(window.window.launch.dataDir, "/tmp/d");
  EXPECT_EQ(window.window.launch.language, "fr");

  const CommandLine headless = parse({"--headless", "--size", "1620x1080", "--script", "s", "--trace", "t", "--shots",
                                      "out", "--assets", "/a", "--step-times", "steps.txt"});
  ASSERT_EQ(headless.mode, Mode::Headless) << headless.error;
  EXPECT_EQ(headless.headless.width, 1620);
  EXPECT_EQ(headless.headless.height, 1080);
  EXPECT_EQ(headless.headless.script, "s");
  EXPECT_EQ(headless.headless.trace, "t");
  EXPECT_EQ(headless.headless.shots, "out");
  EXPECT_EQ(headless.headless.stepTimes, "steps.txt");
  EXPECT_EQ(headless.headless.launch.assetsDir, "/a");
  // The length needs a parse of its own, because --seconds together with --script is refused.
  const CommandLine timed = parse({"--headless", "--seconds", "2.5"});
  ASSERT_EQ(timed.mode, Mode::Headless) << timed.error;
  EXPECT_DOUBLE_EQ(timed.headless.seconds, 2.5);

  // An empty argument list is valid: it means a window of the default size, 960x640.
  const CommandLine plain = parse({});
  EXPECT_EQ(plain.mode, Mode::Window);
  EXPECT_EQ(plain.window.width, 960);
  EXPECT_EQ(plain.window.height, 640);
}

TEST(CommandLine, TheWindowsRendererIsChosenByName) {
  using stage::WindowRenderer;
  // Auto has two rows because leaving the flag out and naming "auto" must give the same result.
  const struct {
    std::vector<std::string> args;
    WindowRenderer kind;
  } cases[] = {
      {{}, WindowRenderer::Auto},
      {{"--renderer", "auto"}, WindowRenderer::Auto},
      {{"--renderer", "gpu"}, WindowRenderer::Gpu},
      {{"--renderer", "software", "--size", "1920x1080"}, WindowRenderer::Software},
  };
  for (const auto& c : cases) {
    const CommandLine line = parse(c.args);
    ASSERT_EQ(line.mode, Mode::Window) << line.error;
    // The arguments are printed on failure because the rows have no names and the loop would not
    // show which one failed.
    EXPECT_EQ(line.window.renderer, c.kind) << ::testing::PrintToString(c.args);
  }
}

TEST(CommandLine, HostFlagsReachTheHostInBothModes) {
  for (const bool headless : {false, true}) {
    std::vector<std::string> args = {
        "--banner-height", "90",     "--no-interstitials", "--video", "skip", "--open-links",
        "--pictures",      "/tmp/p", "--banner-delay",     "0.25"};
    // Added last, after the host flags, so their values must end up in the headless options even
    // when the mode is named only at the end.
    if (headless) args.push_back("--headless");
    const CommandLine c = parseCommandLine(args);
    ASSERT_NE(c.mode, Mode::Error) << c.error;
    // Each mode fills its own launch options, so reading the other part would not test the flags
    // just parsed. The reference points into `c`, which lives until the end of this pass.
    const host::HostOptions& h = headless ? c.headless.launch.host : c.window.launch.host;
    EXPECT_EQ(h.bannerHeight, 90);
    EXPECT_DOUBLE_EQ(h.bannerDelay, 0.25);
    EXPECT_FALSE(h.interstitials);
    EXPECT_EQ(h.video, host::HostOptions::Video::Skip);
    EXPECT_TRUE(h.openLinks);
    EXPECT_EQ(h.picturesFolder, "/tmp/p");
  }
}

// The family product opens the store page a grown-up passed the gate for; the phone stand-in
// and every headless run only record it, unless --open-links says otherwise.
TEST(CommandLine, OnlyTheFamilyWindowOrOpenLinksStartsABrowser) {
  // The row with --headless and --family-host matters most: the family host alone does not make a
  // headless run open a browser, only --open-links does.
  const struct {
    std::vector<std::string> args;
    bool opens;
  } cases[] = {
      {{}, true},
      {{"--phone-host"}, false},
      {{"--phone-host", "--open-links"}, true},
      {{"--headless"}, false},
      {{"--headless", "--family-host"}, false},
      {{"--headless", "--open-links"}, true},
  };
  for (const auto& c : cases) {
    const CommandLine parsed = parseCommandLine(c.args);
    ASSERT_NE(parsed.mode, Mode::Error) << parsed.error;
    const bool headless = parsed.mode == Mode::Headless;
    EXPECT_EQ((headless ? parsed.headless.launch.host : parsed.window.launch.host).openLinks, c.opens)
        << ::testing::PrintToString(c.args);
  }
}

TEST(CommandLine, AWindowIsTheFamilyProductAndAHeadlessRunThePhoneStandIn) {
  using host::HostMode;
  // Each mode has its own default and a flag that turns it round: --phone-host takes a window from
  // Family to Phone, and --family-host takes a headless run from Phone to Family.
  const struct {
    std::vector<std::string> args;
    HostMode mode;
  } cases[] = {
      {{}, HostMode::Family},
      {{"--phone-host"}, HostMode::Phone},
      {{"--headless"}, HostMode::Phone},
      {{"--headless", "--family-host"}, HostMode::Family},
  };
  for (const auto& c : cases) {
    const CommandLine line = parseCommandLine(c.args);
    ASSERT_NE(line.mode, Mode::Error) << line.error;
    const host::HostOptions& h = line.mode == Mode::Headless ? line.headless.launch.host : line.window.launch.host;
    EXPECT_EQ(h.mode, c.mode) << ::testing::PrintToString(c.args);
  }
}

TEST(CommandLine, AMonkeyRunTakesItsSeedAndItsEvents) {
  // 4294967295 is 2^32 - 1, the largest seed that fits in 32 bits; the next number, 4294967296, is
  // among the refused lines below.
  const CommandLine c = parseCommandLine({"--headless", "--monkey", "4294967295", "--events", "50000", "--trace", "t"});
  ASSERT_EQ(c.mode, Mode::Headless) << c.error;
  // The seed is optional, so a run without a monkey differs from one with seed 0. Comparing whole
  // optionals makes a missing seed a plain failure.
  EXPECT_EQ(c.headless.monkeySeed, std::optional<std::uint32_t>(4294967295u));
  EXPECT_EQ(c.headless.monkeyEvents, 50000);
  EXPECT_EQ(c.headless.trace, "t");
  EXPECT_EQ(parseCommandLine({"--headless", "--monkey", "0"}).headless.monkeyEvents, 2000) << "a short run by default";
}

TEST(CommandLine, RefusesWhatItDoesNotKnow) {
  // Each row should be wrong for one reason only. Rows about a bad headless value therefore
  // include --headless, or they would be refused for its absence and prove nothing about the
  // value. Rows must not be empty, since the failure messages read the first and last argument.
  const std::vector<std::vector<std::string>> cases = {
      {"--sizes", "960x640"},                              // unknown flag
      {"--size"},                                          // missing value
      {"--size", "960"},                                   // not WxH
      {"--size", "0x640"},                                 // empty frame
      {"--size", "960x640x2"},                             // trailing junk
      {"--size", "99999x640"},                             // far too large
      {"--script", "demo.script"},                         // headless flags need --headless
      {"--headless", "--seconds", "-1"},                   // negative time
      {"--headless", "--seconds", "x"},                    // not a number
      {"--headless", "--script", "s", "--seconds", "3"},   // the script sets its own length
      {"--video", "sometimes"},                            // a host flag with a bad value
      {"--banner-height"},                                 // a host flag without its value
      {"stray"},                                           // not a flag at all
      {"--monkey", "7"},                                   // a monkey plays headless
      {"--headless", "--monkey", "-1"},                    // a seed is a whole number >= 0
      {"--headless", "--monkey", "4294967296"},            // beyond 32 bits
      {"--headless", "--monkey", "7x"},                    // trailing junk
      {"--headless", "--monkey", "7", "--events", "0"},    // no events is no run
      {"--headless", "--monkey", "7", "--events", "1e3"},  // a count, not a number
      {"--headless", "--events", "100"},                   // events without a monkey
      {"--headless", "--monkey", "7", "--script", "s"},    // a monkey plays on its own
      {"--headless", "--monkey", "7", "--seconds", "3"},
      {"--renderer", "opengl"},  // auto, gpu or software
      {"--renderer"},
      {"--lang"},      // a language needs its code
      {"--data", ""},  // would quietly be the family's folder
      {"--headless", "--data", ""},
  };
  for (const auto& args : cases) {
    const CommandLine c = parseCommandLine(args);
    EXPECT_EQ(c.mode, Mode::Error) << args.front() << " " << args.back();
    // A refusal has to explain itself: Mode::Error with an empty message fails too.
    EXPECT_FALSE(c.error.empty()) << args.front() << " " << args.back();
  }
}

TEST(CommandLine, TheLanguageAskedForIsOneTheGameSpeaksOrAnError) {
  struct Case {
    const char* requested;
    const char* code;
    // True when an error is expected. The code is still filled in then: "tlh" and "C" both give
    // "en" along with their error.
    bool refused;
  };
  // Spellings are brought to the game's own codes: "pt-BR" becomes "pt_BR", and "de_CH.UTF-8"
  // loses its region and encoding to become "de".
  const Case cases[] = {{"fr", "fr", false}, {"pt-BR", "pt_BR", false}, {"de_CH.UTF-8", "de", false},
                        {"pl", "pl", false}, {"tlh", "en", true},       {"C", "en", true}};
  for (const Case& c : cases) {
    // The expected codes must be among the languages under this asset folder, which the headless
    // tests list as de, en, es, fr, it, nl, pl and pt_BR.
    const LanguageChoice choice = chooseLanguage(c.requested, TUTU_ASSET_ROOT);
    EXPECT_EQ(choice.code, c.code) << c.requested;
    // Checked both ways, so an accepted language must leave the error empty.
    EXPECT_EQ(!choice.error.empty(), c.refused) << c.requested << ": " << choice.error;
  }
  // One code stands for the whole list; it is searched for with the underscore, as the game writes
  // it.
  EXPECT_NE(chooseLanguage("tlh", TUTU_ASSET_ROOT).error.find("pt_BR"), std::string::npos)
      << "the refusal names the languages there are";
}

}  // namespace
}  // namespace tutu::app
