// The launch handler: what the game does when the application starts, goes to the
// background and comes back.
#pragma once

#include <array>

namespace tutu {

inline constexpr std::array<const char*, 6> kSearchFolders = {"Armatures", "misc",     "scenes",
                                                              "sounds",    "starsPop", "promotion"};
inline constexpr double kFrameInterval = 1.0 / 30;
// The name of the game's text catalogues ("locale/fr/LC_MESSAGES/tutu.mo").
inline constexpr const char* kTextDomain = "tutu";
// The design canvas every scene is laid out on.
inline constexpr float kDesignWidth = 960, kDesignHeight = 640;

// The engine settings of every run of the game (window, headless, tests, benches): the frame
// interval, the design canvas and the asset search folders.
void configureLaunch();

class AppDelegate {
 public:
  // Always succeeds: a missing asset folder simply holds nothing.
  bool applicationDidFinishLaunching();
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();
};

}  // namespace tutu
