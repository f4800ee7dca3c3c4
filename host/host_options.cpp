// Reading the host's command-line flags: one table row per flag.
#include "host/host_options.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <type_traits>

#include "stage/base/number_text.h"

namespace tutu::host {

namespace {

// Turns command-line flags into HostOptions fields through a table that pairs a flag's name with
// its setter. A caller asks isHostOption() and hostOptionTakesValue() to know how many arguments
// to consume, then passes the flag and value to parseHostOption(). Setters check the value before
// writing, so a refused one leaves the options as they were. The number readers at the top are
// shared by the setters that take sizes and delays.
template <class Number>
std::optional<Number> readNumber(std::string_view text) {
  if constexpr (std::is_floating_point_v<Number>) {
    return stage::readDouble(text);
  } else {
    Number value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12" is read, while "12px", an empty text and a value too
    // large for the type are refused.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
  }
}

// Longer than a minute would only look like a hang.
constexpr double kLongestDelay = 60;
constexpr int kTallestBanner = 4096;

bool setBannerHeight(std::string_view value, HostOptions& o) {
  auto px = readNumber<int>(value);
  // Both ends are included: -1 and 4096 pass, -2 and 4097 do not. Banner::kNoStrip is -2, so it
  // cannot be chosen from the command line.
  if (!px || *px < -1 || *px > kTallestBanner) return false;
  o.bannerHeight = *px;
  return true;
}

std::optional<double> readDelay(std::string_view value) {
  auto s = readNumber<double>(value);
  // The finite check is needed for NaN, which would pass both comparisons. 0 and 60 are accepted.
  if (!s || !std::isfinite(*s) || *s < 0 || *s > kLongestDelay) return std::nullopt;
  return s;
}

bool setBannerDelay(std::string_view value, HostOptions& o) {
  auto s = readDelay(value);
  if (s) o.bannerDelay = *s;
  return s.has_value();
}

bool setInterstitialLoad(std::string_view value, HostOptions& o) {
  auto s = readDelay(value);
  if (s) o.interstitialLoad = *s;
  return s.has_value();
}

bool setNoInterstitials(std::string_view, HostOptions& o) {
  o.interstitials = false;
  return true;
}

bool setVideo(std::string_view value, HostOptions& o) {
  constexpr struct {
    std::string_view name;
    HostOptions::Video video;
  } kVideos[] = {
      {"watch", HostOptions::Video::Watch}, {"skip", HostOptions::Video::Skip}, {"ask", HostOptions::Video::Ask}};
  for (const auto& v : kVideos) {
    // The match is exact, including case.
    if (v.name != value) continue;
    o.video = v.video;
    return true;
  }
  return false;
}

bool setOpenLinks(std::string_view, HostOptions& o) {
  o.openLinks = true;
  return true;
}

bool setPhoneHost(std::string_view, HostOptions& o) {
  // Shares its field with the family flag, so the one applied last wins.
  o.mode = HostMode::Phone;
  return true;
}

bool setFamilyHost(std::string_view, HostOptions& o) {
  o.mode = HostMode::Family;
  return true;
}

bool setPictures(std::string_view value, HostOptions& o) {
  // An empty folder in the options stands for the default one, so an empty value is refused rather
  // than taken as a choice.
  if (value.empty()) return false;
  o.picturesFolder = std::string(value);
  return true;
}

bool setPromoFolder(std::string_view value, HostOptions& o) {
  if (value.empty()) return false;
  o.promoFolder = std::string(value);
  return true;
}

// Only web addresses: the game's HTTP client refuses anything else anyway, and saying so at
// start-up beats a check that silently fails.
bool setPromoUrl(std::string_view value, HostOptions& o) {
  if (!value.starts_with("http://") && !value.starts_with("https://")) return false;
  o.promoUrl = std::string(value);
  return true;
}

struct Flag {
  // The full argument, dashes included, that findFlag() compares with.
  std::string_view name;
  bool takesValue;
  bool (*apply)(std::string_view value, HostOptions&);
};

// All three public functions read this table, so a new flag needs a setter and one row. The bool
// must agree with the setter: with false, callers are told not to read a value for it.
constexpr Flag kFlags[] = {
    {"--banner-height", true, setBannerHeight},
    {"--banner-delay", true, setBannerDelay},
    {"--interstitial-load", true, setInterstitialLoad},
    {"--no-interstitials", false, setNoInterstitials},
    {"--video", true, setVideo},
    {"--open-links", false, setOpenLinks},
    {"--pictures", true, setPictures},
    {"--phone-host", false, setPhoneHost},
    {"--family-host", false, setFamilyHost},
    {"--promo", true, setPromoFolder},
    {"--promo-url", true, setPromoUrl},
};

const Flag* findFlag(std::string_view arg) {
  // Only a whole argument matches, so "--video=skip" is not found; the value has to be the next
  // argument.
  for (const Flag& f : kFlags)
    if (f.name == arg) return &f;
  return nullptr;
}

}  // namespace

bool isHostOption(std::string_view arg) { return findFlag(arg) != nullptr; }

bool hostOptionTakesValue(std::string_view arg) {
  const Flag* f = findFlag(arg);
  return f && f->takesValue;
}

bool parseHostOption(std::string_view arg, std::string_view value, HostOptions& options) {
  const Flag* f = findFlag(arg);
  // An unknown flag stops at the null check and gives false, the same answer as a bad value.
  return f && f->apply(value, options);
}

}  // namespace tutu::host
