// Every asset name the make-up scene's code uses, so the asset check can prove each of them
// is baked. The numbered picture families (colours, styles and their icons) are listed by
// makeUpAssetNames(), one name per item.
#pragma once

#include <vector>

namespace tutu {

namespace make_up_assets {
// Layouts and their timelines.
inline constexpr const char* layout = "makeUp.csb";
inline constexpr const char* girl = "girlForMakeUp.csb";
inline constexpr const char* buttons = "makeUpBtns1.csb";
inline constexpr const char* curtains = "Spacurtains.csb";
inline constexpr const char* sparkle = "particles/tinyExp.plist";
// Sounds.
inline constexpr const char* buttonSound = "sounds/selection.mp3";
inline constexpr const char* eyeRub = "sounds/hospital/cotton-rubbing.mp3";
inline constexpr const char* lipRub = "sounds/handSpa/rubbing-sound.mp3";
inline constexpr const char* blushRub = "sounds/handSpa/cotton-rubbing.mp3";
inline constexpr const char* stars = "sounds/star-particles-2.mp3";
inline constexpr const char* toolAway = "sounds/handSpa/1st-time-towel-use.mp3";
inline constexpr const char* lovely = "sounds/handSpa/speaking/shower.mp3";
inline constexpr const char* stoneVoice = "sounds/dressUp/speaking/2.mp3";
inline constexpr const char* stoneJingle = "sounds/dressUp/2.mp3";
inline constexpr const char* lashesVoice = "sounds/makeUp/speaking/1.mp3";
inline constexpr const char* shadowVoice = "sounds/makeUp/speaking/2.mp3";
inline constexpr const char* lipsVoice = "sounds/makeUp/speaking/3.mp3";
inline constexpr const char* glossVoice = "sounds/makeUp/speaking/4.mp3";
inline constexpr const char* blushVoice = "sounds/makeUp/speaking/5.mp3";
inline constexpr const char* lashesJingle = "sounds/makeUp/1.mp3";
inline constexpr const char* shadowJingle = "sounds/makeUp/2.mp3";
inline constexpr const char* lipsJingle = "sounds/makeUp/3.mp3";
inline constexpr const char* glossJingle = "sounds/makeUp/4.mp3";
inline constexpr const char* blushJingle = "sounds/makeUp/5.mp3";
// The dancer's greeting and her idle chatter (the same lines as in the dress-up):
// idleVoicePrefix + 0..3 + ".mp3".
inline constexpr const char* greeting = "dress-up/speaking/start.mp3";
inline constexpr const char* idleVoicePrefix = "dress-up/speaking/";
inline constexpr int idleVoiceCount = 4;

// Picture families: folder + n + ".png", n = 1..8.
inline constexpr int itemsPerFamily = 8;
inline constexpr const char* lashes = "makeUp/lashes/";
inline constexpr const char* shadowOpen = "makeUp/shadow1/";
inline constexpr const char* shadowClosed = "makeUp/shadow2/";
inline constexpr const char* lipstickTool = "makeUp/lipStickSelect/";
inline constexpr const char* lipstick = "makeUp/lipsStick/";
inline constexpr const char* lipShine = "makeUp/lips/";
inline constexpr const char* glossTool = "makeUp/lipStickSelect1/";
inline constexpr const char* gloss = "makeUp/lipsStick1/";
inline constexpr const char* glossShine = "makeUp/lips1/";
inline constexpr const char* blush = "makeUp/blushOn/";
inline constexpr const char* stones = "makeUp/stones/";
// Item icons of the six categories.
inline constexpr const char* blushIcons = "makeUp/smallBlushOn/";
inline constexpr const char* lipstickIcons = "makeUp/smalllipsStick1/";
inline constexpr const char* glossIcons = "makeUp/smalllipsStick/";
inline constexpr const char* shadowIcons = "makeUp/smallShadow1/";
inline constexpr const char* stoneIcons = "makeUp/smallStones/";
inline constexpr const char* lashIcons = "makeUp/smallLahes/";
}  // namespace make_up_assets

// Every name above, the families spelled out item by item.
const std::vector<const char*>& makeUpAssetNames();

}  // namespace tutu
