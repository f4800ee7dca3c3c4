// The make-up scene's asset names, the numbered families spelled out.
#include "game/activities/make_up/make_up_assets.h"

#include <string>

namespace tutu {

// Builds the list on the first call and returns the same vector afterwards: 25 fixed names, then
// 17 picture families of 8 and 4 idle voices, 165 in total. Pictures count from 1, voices from 0.
const std::vector<const char*>& makeUpAssetNames() {
  using namespace make_up_assets;
  static const std::vector<std::string> numbered = [] {
    std::vector<std::string> names;
    for (const char* folder :
         {lashes, shadowOpen, shadowClosed, lipstickTool, lipstick, lipShine, glossTool, gloss, glossShine, blush,
          stones, blushIcons, lipstickIcons, glossIcons, shadowIcons, stoneIcons, lashIcons})
      for (int n = 1; n <= itemsPerFamily; ++n) names.push_back(folder + std::to_string(n) + ".png");
    for (int n = 0; n < idleVoiceCount; ++n) names.push_back(idleVoicePrefix + std::to_string(n) + ".mp3");
    return names;
  }();
  static const std::vector<const char*> all = [] {
    std::vector<const char*> names = {
        layout,      girl,        buttons,     curtains,   sparkle,    buttonSound,  eyeRub,
        lipRub,      blushRub,    stars,       toolAway,   lovely,     stoneVoice,   stoneJingle,
        lashesVoice, shadowVoice, lipsVoice,   glossVoice, blushVoice, lashesJingle, shadowJingle,
        lipsJingle,  glossJingle, blushJingle, greeting,
    };
    // These pointers reach into the strings of numbered, which is static and never changed once
    // built, so they stay valid; a temporary string here would leave them dangling.
    for (const std::string& n : numbered) names.push_back(n.c_str());
    return names;
  }();
  return all;
}

}  // namespace tutu
