// Flag parsing: our own flags from a table, host flags handed to the host side.
#include "app/command_line.h"

#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "host/host_options.h"
#include "stage/base/number_text.h"

namespace tutu::app {

namespace {

// Frames beyond this are a typo, and would not fit the software renderer's memory anyway.
constexpr int kMaxSide = 8192;
// One day, 86400 seconds, which is itself still accepted.
constexpr double kMaxSeconds = 24 * 3600;
// Inclusive too, and small enough for a long of 32 bits.
constexpr long kMostMonkeyEvents = 100'000'000;

// Splits at the first 'x': "960x640" gives 960 and 640. Each half must be used up by its number,
// so "960x", "x640", "960x640px" and "960 x 640" are all refused; from_chars skips no blanks.
std::optional<std::pair<int, int>> parseSize(std::string_view s) {
  const auto x = s.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  int w = 0, h = 0;
  const auto [wEnd, wEc] = std::from_chars(s.data(), s.data() + x, w);
  const auto [hEnd, hEc] = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
  if (wEc != std::errc() || hEc != std::errc() || wEnd != s.data() + x || hEnd != s.data() + s.size())
    return std::nullopt;
  // Checked only once both numbers are known to be good. A zero or negative side stops here, so a
  // size that is returned can go to a window or renderer as it is.
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return std::nullopt;
  return std::pair{w, h};
}

// A whole number in [lo, hi], nothing else on the line.
template <typename T>
std::optional<T> parseWhole(std::string_view s, T lo, T hi) {
  T v{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // A number too large for T comes back as an error in ec, not as a wrapped value. For an unsigned
  // T a minus sign is no digit, so "-1" fails to parse and never turns into a huge seed.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

std::optional<stage::WindowRenderer> parseRenderer(std::string_view s) {
  using stage::WindowRenderer;
  constexpr std::array<std::pair<std::string_view, WindowRenderer>, 3> kNames = {
      {{"auto", WindowRenderer::Auto}, {"gpu", WindowRenderer::Gpu}, {"software", WindowRenderer::Software}}};
  // The match is exact, capitals included: "GPU" is refused.
  for (const auto& [name, kind] : kNames)
    if (name == s) return kind;
  return std::nullopt;
}

std::optional<double> parseSeconds(std::string_view s) {
  const std::optional<double> v = stage::readDouble(s);
  // The isfinite test has to stay beside the range: NaN is neither below 0 nor above the maximum
  // and would pass both comparisons. Zero is a valid length.
  if (!v || !std::isfinite(*v) || *v < 0 || *v > kMaxSeconds) return std::nullopt;
  return v;
}

enum class Flag {
  Headless,
  Size,
  Fullscreen,
  Mute,
  ClickToDrag,
  Renderer,
  Data,
  Assets,
  Lang,
  Script,
  Trace,
  Shots,
  StepTimes,
  Seconds,
  Monkey,
  Events,
  Help,
  Version
};

// takesValue makes the parser consume the next argument; headlessOnly makes it refuse the flag in
// a run without --headless.
struct FlagSpec {
  std::string_view name;
  Flag flag;
  bool takesValue;
  bool headlessOnly;
};

// Two spellings may share one Flag, as --help and -h do, so there are 19 rows for 18 flags. A new
// flag needs a row here, the array's size raised, a case in the switch and a line in usage(); a
// headless-only one also belongs in the message that lists those flags.
constexpr std::array<FlagSpec, 19> kFlags = {{
    {"--headless", Flag::Headless, false, false},
    {"--size", Flag::Size, true, false},
    {"--fullscreen", Flag::Fullscreen, false, false},
    {"--mute", Flag::Mute, false, false},
    {"--click-to-drag", Flag::ClickToDrag, false, false},
    {"--renderer", Flag::Renderer, true, false},
    {"--data", Flag::Data, true, false},
    {"--assets", Flag::Assets, true, false},
    {"--lang", Flag::Lang, true, false},
    {"--script", Flag::Script, true, true},
    {"--trace", Flag::Trace, true, true},
    {"--shots", Flag::Shots, true, true},
    {"--step-times", Flag::StepTimes, true, true},
    {"--seconds", Flag::Seconds, true, true},
    {"--monkey", Flag::Monkey, true, true},
    {"--events", Flag::Events, true, true},
    {"--help", Flag::Help, false, false},
    {"-h", Flag::Help, false, false},
    {"--version", Flag::Version, false, false},
}};

// Starts from a fresh CommandLine, so nothing read before the mistake travels along with the
// error.
CommandLine failed(std::string message) {
  CommandLine c;
  c.mode = CommandLine::Mode::Error;
  c.error = std::move(message);
  return c;
}

}  // namespace

// Works in two passes. The loop reads each flag and stops at the first bad one; the rules about
// flags that go together wait until all are read, so the order on the line makes no difference to
// them. When a flag with a value is repeated, the last value wins.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine c;
  LaunchOptions launch;
  std::optional<std::pair<int, int>> size;
  bool headless = false, help = false, version = false, headlessFlag = false, secondsGiven = false, eventsGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const FlagSpec* known = nullptr;
    for (const auto& f : kFlags)
      if (f.name == arg) known = &f;
    // The host side is asked only about names the table lacks, so a flag of ours hides a host
    // option of the same name.
    const bool hostFlag = !known && host::isHostOption(arg);
    if (!known && !hostFlag) return failed("unknown option '" + arg + "'");
    const bool takesValue = known ? known->takesValue : host::hostOptionTakesValue(arg);
    // Must come before the ++i below, which would otherwise read past the end when the flag is the
    // last argument. The value may be any text, a leading dash included, which is how "--trace -"
    // gets through.
    if (takesValue && i + 1 >= args.size()) return failed(arg + " needs a value");
    const std::string value = takesValue ? args[++i] : "";
    if (hostFlag) {
      if (!host::parseHostOption(arg, value, launch.host))
        return failed(std::string("bad value for ").append(arg).append(": '").append(value).append("'"));
      // Nothing below may run for a host option: known is null here.
      continue;
    }
    // Only noted for now, since --headless may still follow: "--script a --headless" is as good as
    // the other order.
    headlessFlag = headlessFlag || known->headlessOnly;
    switch (known->flag) {
      case Flag::Headless:
        headless = true;
        break;
      case Flag::Size:
        // Assigns and tests in one go. Without --size the optional stays empty and both kinds of
        // run keep their own default sizes.
        if (!(size = parseSize(value))) return failed("--size is WIDTHxHEIGHT, e.g. 960x640, not '" + value + "'");
        break;
      case Flag::Fullscreen:
        c.window.fullscreen = true;
        break;
      case Flag::Mute:
        c.window.mute = true;
        break;
      case Flag::ClickToDrag:
        c.window.clickToDrag = true;
        break;
      case Flag::Renderer: {
        const auto kind = parseRenderer(value);
        if (!kind) return failed("--renderer is auto, gpu or software, not '" + value + "'");
        c.window.renderer = *kind;
        break;
      }
      case Flag::Data:
        // An empty folder would quietly mean the family's own data folder.
        if (value.empty()) return failed("--data needs a folder, not an empty name");
        launch.dataDir = value;
        break;
      case Flag::Assets:
        launch.assetsDir = value;
        break;
      case Flag::Lang:
        launch.language = value;
        break;
      case Flag::Script:
        c.headless.script = value;
        break;
      case Flag::Trace:
        c.headless.trace = value;
        break;
      case Flag::Shots:
        c.headless.shots = value;
        break;
      case Flag::StepTimes:
        c.headless.stepTimes = value;
        break;
      case Flag::Seconds: {
        const auto s = parseSeconds(value);
        if (!s) return failed("--seconds needs a number of seconds, not '" + value + "'");
        c.headless.seconds = *s;
        // Kept apart from the number, because a given length equal to the default could not be
        // told from none given.
        secondsGiven = true;
        break;
      }
      case Flag::Monkey: {
        // The whole range of 32 bits is allowed, and 0 is a seed like any other: later tests ask
        // whether a seed is set, not what it is.
        const auto seed = parseWhole<std::uint32_t>(value, 0, UINT32_MAX);
        if (!seed) return failed("--monkey needs a seed, a whole number, not '" + value + "'");
        c.headless.monkeySeed = *seed;
        break;
      }
      case Flag::Events: {
        const auto events = parseWhole<long>(value, 1, kMostMonkeyEvents);
        if (!events) return failed("--events needs a number of events, not '" + value + "'");
        c.headless.monkeyEvents = *events;
        eventsGiven = true;
        break;
      }
      case Flag::Help:
        help = true;
        break;
      case Flag::Version:
        version = true;
        break;
    }
  }
  // Comes before the rules on combinations, so "--help --script a" shows the help instead of
  // complaining about --headless. A bad flag or value has already failed in the loop, even beside
  // --help. Help wins over version.
  if (help || version) {
    c.mode = help ? CommandLine::Mode::Help : CommandLine::Mode::Version;
    return c;
  }
  if (headlessFlag && !headless)
    return failed("--script, --trace, --shots, --step-times, --seconds, --monkey and --events need --headless");
  // The monkey's run is measured in events and reads neither the script nor the seconds, so either
  // would be silently ignored if let through.
  if (c.headless.monkeySeed && (!c.headless.script.empty() || secondsGiven))
    return failed("--monkey plays on its own: no --script or --seconds with it");
  // Without a seed no monkey is made and the number would have no effect.
  if (eventsGiven && !c.headless.monkeySeed) return failed("--events is for a --monkey run");
  // A script says itself how long it runs; a second length would only contradict it.
  if (secondsGiven && !c.headless.script.empty())
    return failed("--seconds is for a run without --script (the script's waits set its length)");
  c.mode = headless ? CommandLine::Mode::Headless : CommandLine::Mode::Window;
  // A window is the product a child plays; a headless run stands in for a phone's host.
  if (!launch.host.mode) launch.host.mode = headless ? host::HostMode::Phone : host::HostMode::Family;
  // A grown-up who passed the gate in the family product asked for the store page: it opens.
  // Automation never starts a browser unless told to.
  if (!headless && *launch.host.mode == host::HostMode::Family) launch.host.openLinks = true;
  // Copied only now, after the host mode and the link setting have been filled in; a copy made
  // earlier would miss them. Both kinds of run get the same launch options, whatever the mode.
  c.window.launch = launch;
  c.headless.launch = launch;
  // Also goes to both, so --size means the window's size or the headless frame's.
  if (size) {
    c.window.width = c.headless.width = size->first;
    c.window.height = c.headless.height = size->second;
  }
  return c;
}

// Written by hand, not built from the table: defaults such as 960x640 and the list of flags must
// be changed here whenever the parser or the option structs change.
std::string usage() {
  return "Tutu: a makeover game for young children, with a dancer, a spa, a wardrobe, make-up, a hair\n"
         "salon, a hospital and a theater. Tap and drag with the mouse; F11 switches full screen;\n"
         "Escape or Backspace is the main menu's back key (the exit dialog) and closes the grown-ups'\n"
         "question.\n"
         "\n"
         "usage: tutu [options]\n"
         "  --fullscreen         start full screen\n"
         "  --size WxH           the window's size in pixels (default 960x640)\n"
         "  --mute               no sound at all\n"
         "  --click-to-drag      a click taps; a click on a tool picks it up and the next click lets it\n"
         "                       go (for hands that cannot hold a button down while moving)\n"
         "  --renderer KIND      auto (the default: the video card's, or when there is no real one\n"
         "                       software drawing only what changes), gpu or software\n"
         "  --data DIR           where the game keeps its settings (photos go to the pictures folder,\n"
         "                       Tutu/ in $XDG_PICTURES_DIR or ~/Pictures)\n"
         "  --assets DIR         where the game's pictures and sounds are\n"
         "  --lang CODE          the language the dancer speaks and the grown-ups read: en, fr, de,\n"
         "                       es, it, pt_BR, pl or nl (default: from LANGUAGE, LC_ALL,\n"
         "                       LC_MESSAGES or LANG; English when none of them matches)\n"
         "  --version, --help\n"
         "\n"
         "The desktop game shows no adverts; store pages and the unlock of the theater ask a grown-up\n"
         "a sum first (two digits on a keypad); a passed gate opens the store page in the browser.\n"
         "\n"
         "For testing and automation:\n"
         "  tutu --headless [--size WxH] [--data DIR] [--assets DIR] [--script FILE] [--trace FILE]\n"
         "       [--shots DIR] [--step-times FILE] [--seconds S] [host options]\n"
         "       --step-times writes a line a step when the run ends: the running scene and what\n"
         "       the step cost the main thread (processor time in ms, drawing included)\n"
         "  tutu --headless --monkey SEED [--events N] [--trace FILE] [host options]\n"
         "       random play from a seed across every scene; prints what it found\n"
         "  host options: --phone-host (the stand-in of a phone's adverts; a headless run's default),\n"
         "    --family-host, --banner-height PX, --banner-delay S, --interstitial-load S,\n"
         "    --no-interstitials, --video watch|skip|ask, --open-links, --pictures DIR,\n"
         "    --promo DIR, --promo-url URL (promotion records and pictures, and the check's address)\n"
         "  A script has one command a line: wait S, tap|down|move TARGET, up, wiggle TARGET N, back,\n"
         "  shot NAME [game|overlays], print @PATH, host NAME KEY=VALUE..., set KEY bool|int|string\n"
         "  VALUE, expect-scene NAME; a TARGET is 'X Y' in design points or '@PATH'. 'print @' prints\n"
         "  every node of the running scene; a shot holds the host's overlays (banner, cards, gate,\n"
         "  toasts) in a family-host run, the game's picture alone otherwise; the trace tells each\n"
         "  overlay shown and hidden, and the gate's question with the taps that answer it.\n"
         "  tap, down, move, up and wiggle are finger 1's; with 2 to 5 on the end they are another\n"
         "  finger's, a touch of its own while the others stay down:\n"
         "  down @foam, wiggle @face 20, tap2 @btn1, up.\n";
}

#ifndef TUTU_VERSION
// Stands in when the build defines no version, giving "tutu 0". A definition from the build must
// be a quoted string, as versionLine() appends it to text.
#define TUTU_VERSION "0"
#endif

std::string versionLine() { return std::string("tutu ") + TUTU_VERSION; }

}  // namespace tutu::app
