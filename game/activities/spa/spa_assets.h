// Every asset name the spa scene's code uses, in one table, so the asset check can prove
// each of them is baked.
#pragma once

#include <array>

namespace tutu {

namespace spa_assets {
// Layouts and their timelines.
inline constexpr const char* layout = "spa.csb";
// The layout names from here to the hint are also what findNodes passes to rig_.timeline, each
// with the node whose animations it drives.
inline constexpr const char* girl = "girlForSpa.csb";
inline constexpr const char* stepBar = "spaBtns.csb";
inline constexpr const char* curtains = "Spacurtains.csb";
inline constexpr const char* hint = "indication.csb";
// Effects the scene makes itself.
inline constexpr const char* touchSparkle = "particles/tinyExp.plist";
// Handed to the frame in the scene's constructor. The shower and the last plucked pimple set it
// off through startCompletionBurst.
inline constexpr const char* completionBurst = "particles/explosion.plist";
inline constexpr const char* music = "bg.mp3";
// Sounds.
inline constexpr const char* buttonSound = "sounds/selection.mp3";
inline constexpr const char* rubbing = "sounds/spa/rubbing-sound.mp3";
// Played as a loop, so it goes on until runShowerSequence stops all effects.
inline constexpr const char* shower = "sounds/spa/shower.mp3";
inline constexpr const char* towel = "sounds/spa/towel.mp3";
inline constexpr const char* lotion = "sounds/spa/dark-circle-clean.mp3";
// Played once per pimple, just before it starts to shrink.
inline constexpr const char* tweezer = "sounds/spa/tweezer.mp3";
// Also a loop, ended by runSteamerSequence.
inline constexpr const char* steamer = "sounds/spa/steamer.mp3";
// Marks a layer rubbed to full and the moment the last spot has its lotion.
inline constexpr const char* completion = "sounds/completion.mp3";
// Goes with a tool's way home in finish, and with the sparkle after the shower and the steamer.
inline constexpr const char* stars = "sounds/star-particles-2.mp3";
inline constexpr const char* expression1 = "sounds/expression/1.mp3";
inline constexpr const char* expression2 = "sounds/expression/2.mp3";
inline constexpr const char* expression3 = "sounds/expression/3.mp3";
// The scene plays this one itself when all spots have lotion, apart from any reaction that finish
// takes from its table.
inline constexpr const char* expression4 = "sounds/expression/4.mp3";
inline constexpr const char* expression5 = "sounds/expression/5.mp3";
inline constexpr const char* expression6 = "sounds/expression/6.mp3";
// The dancer's voice.
inline constexpr const char* soapDone = "sounds/faceSpa/speaking/hair-mask-done.mp3";
inline constexpr const char* showerReady = "sounds/faceSpa/speaking/shower.mp3";
inline constexpr const char* towelReady = "sounds/faceSpa/speaking/towel1.mp3";
inline constexpr const char* maskReady = "sounds/faceSpa/speaking/mask1.mp3";
// Spoken over the steamer loop. Both are effects, so the stop at the end of the steaming would
// also cut this line if it were still playing.
inline constexpr const char* steaming = "sounds/faceSpa/speaking/while-using-steamer.mp3";
}  // namespace spa_assets

// The list is kept by hand and its length is deduced from the entries. A constant added above but
// forgotten here still compiles, yet a check that walks this array would not see it, so add both
// together.
inline constexpr std::array kSpaAssets = {
    spa_assets::layout,      spa_assets::girl,         spa_assets::stepBar,         spa_assets::curtains,
    spa_assets::hint,        spa_assets::touchSparkle, spa_assets::completionBurst, spa_assets::music,
    spa_assets::buttonSound, spa_assets::rubbing,      spa_assets::shower,          spa_assets::towel,
    spa_assets::lotion,      spa_assets::tweezer,      spa_assets::steamer,         spa_assets::completion,
    spa_assets::stars,       spa_assets::expression1,  spa_assets::expression2,     spa_assets::expression3,
    spa_assets::expression4, spa_assets::expression5,  spa_assets::expression6,     spa_assets::soapDone,
    spa_assets::showerReady, spa_assets::towelReady,   spa_assets::maskReady,       spa_assets::steaming,
};

}  // namespace tutu
