// The dress-up scene's asset names, with its numbered families spelled out.
#include "game/activities/dress_up/dress_up_assets.h"

#include <deque>
#include <string>

#include "game/activities/dress_up/wardrobe.h"

namespace tutu {

const std::vector<const char*>& dressUpAssets() {
  using namespace dress_up_assets;
  // The spelled-out names live as long as the program; a deque never moves them.
  static const std::deque<std::string> numbered = [] {
    std::deque<std::string> names;
    for (int v = 0; v < idleVoiceCount; ++v) names.push_back(idleVoiceFolder + std::to_string(v) + ".mp3");
    for (const dress_up::Category& c : dress_up::kCategories) {
      for (int n = 1; n <= dress_up::kItemsPerCategory; ++n) {
        names.push_back(dress_up::picture(c.iconFolder, n));
        names.push_back(dress_up::picture(c.previewFolder, n));
        for (const dress_up::WornLayer& layer : c.wornLayers()) names.push_back(dress_up::picture(layer.folder, n));
      }
    }
    return names;
  }();
  static const std::vector<const char*> all = [] {
    std::vector<const char*> names = {layout,     girl,         categoryBar, curtains,   home,        next,
                                      camera,     music,        buttonSound, startVoice, loveItVoice, twirlVoice,
                                      comfyVoice, sparkleVoice, clothSound,  twirlSound, boingSound,  jingleSound};
    for (const std::string& name : numbered) names.push_back(name.c_str());
    return names;
  }();
  return all;
}

}  // namespace tutu
