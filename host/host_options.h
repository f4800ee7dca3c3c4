// The desktop host's settings, one per command-line flag, so every path of the host can be tried.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tutu::host {

// Family: what the desktop product does for a child (no advert stand-ins, a parental gate in
// front of store pages and the rewarded unlock). Phone: the stand-in of a phone's host app,
// for trying every path the game has with adverts.
enum class HostMode { Family, Phone };

struct HostOptions {
  // Unset: the run decides (a window is the family product, a headless run the phone stand-in).
  std::optional<HostMode> mode;
  int bannerHeight = -1;  // -1: a tenth of the frame height in pixels; 0: never answer
  double bannerDelay = 1.0;
  bool interstitials = true;
  double interstitialLoad = 0.8;
  enum class Video { Watch, Skip, Ask } video = Video::Ask;
  bool openLinks = false;
  std::string promoFolder;     // records and pictures the host leaves for the promotion panel; empty: none
  std::string promoUrl;        // the promotion check's address; empty: no endpoint
  std::string picturesFolder;  // empty: $XDG_PICTURES_DIR (from env, or ~/.config/user-dirs.dirs), else ~/Pictures
  // The parental gate's questions drawn from this seed (the monkey's runs repeat); unset: at random.
  std::optional<std::uint32_t> gateSeed;
};

// Whether `arg` is a host flag, and whether it reads the next argument as its value.
bool isHostOption(std::string_view arg);
bool hostOptionTakesValue(std::string_view arg);

// Applies one flag. False for an unknown flag or a bad value (options then unchanged).
// Flags without a value ignore `value`.
bool parseHostOption(std::string_view arg, std::string_view value, HostOptions& options);

}  // namespace tutu::host
