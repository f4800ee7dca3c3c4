// Every asset name the main menu and the activity hub use, one table per scene, so the
// asset check can prove each of them is baked.
#pragma once

#include <array>
#include <cstddef>

namespace tutu {

namespace menu_assets {
// Holds the asset names of the two scenes as compile-time constants and gathers them into arrays
// that can be walked. Scene code uses the named constants, while the arrays list the same
// constants for each scene and for both together. A new constant does not enter an array by
// itself: it must be added to its scene's list and that list's size raised. The joined array then
// grows on its own.
inline constexpr const char* layout = "main.csb";
inline constexpr const char* playTimeline = "playBtn.csb";
inline constexpr const char* moreGamesTimeline = "moreFun.csb";
inline constexpr const char* titleTimeline = "title.csb";
inline constexpr const char* girlTimeline = "girl.csb";
inline constexpr const char* babyGirlTimeline = "babyGirl.csb";
inline constexpr const char* curtainsTimeline = "main-curtains.csb";
// Drawn stretched about ten times each way by the menu, so an image of another size would cover a
// different area.
inline constexpr const char* backdrop = "black.png";
inline constexpr const char* music = "bg.mp3";
inline constexpr const char* buttonSound = "sounds/selection.mp3";
inline constexpr const char* welcome = "sounds/welcome.mp3";
// The title's own answer to a tap: the same greeting, from the sounds folder.
inline constexpr const char* titleWelcome = "welcome.mp3";
// The dance loops play this and the two sounds below, each at the moment its animation starts.
inline constexpr const char* giggles = "sounds/expressions/giggles2.mp3";
inline constexpr const char* kiss = "sounds/expressions/kiss.mp3";
inline constexpr const char* wow = "sounds/expressions/s1.mp3";
}  // namespace menu_assets

// The size is written out: one name too many fails to compile, but one too few leaves a null
// pointer at the end.
inline constexpr std::array<const char*, 15> kMainMenuAssets = {
    menu_assets::layout,           menu_assets::playTimeline, menu_assets::moreGamesTimeline,
    menu_assets::titleTimeline,    menu_assets::girlTimeline, menu_assets::babyGirlTimeline,
    menu_assets::curtainsTimeline, menu_assets::backdrop,     menu_assets::music,
    menu_assets::buttonSound,      menu_assets::welcome,      menu_assets::titleWelcome,
    menu_assets::giggles,          menu_assets::kiss,         menu_assets::wow,
};

namespace hub_assets {
// Serves twice, as the layout to load and as the timeline of the layout's root.
inline constexpr const char* layout = "selection.csb";
inline constexpr const char* levelTimeline = "levelAni.csb";
// Spelled differently from "selectionAni", the layout child it animates; the two strings are
// looked up separately.
inline constexpr const char* decorationTimeline = "slectionAni.csb";
inline constexpr const char* secondDecorationTimeline = "slectionAni_0.csb";
inline constexpr const char* home = "home.png";
inline constexpr const char* sparkle = "particles/tinyExp.plist";
inline constexpr const char* music = "bg.mp3";
inline constexpr const char* buttonSound = "sounds/selection.mp3";
}  // namespace hub_assets

inline constexpr std::array<const char*, 8> kSelectionAssets = {
    hub_assets::layout,
    hub_assets::levelTimeline,
    hub_assets::decorationTimeline,
    hub_assets::secondDecorationTimeline,
    hub_assets::home,
    hub_assets::sparkle,
    hub_assets::music,
    hub_assets::buttonSound,
};

// The result's length comes from both arguments, so it needs no upkeep. Duplicates stay: "bg.mp3"
// and "sounds/selection.mp3" are in both lists, which makes 23 entries but 21 different names.
template <std::size_t A, std::size_t B>
constexpr std::array<const char*, A + B> joinAssetNames(const std::array<const char*, A>& a,
                                                        const std::array<const char*, B>& b) {
  std::array<const char*, A + B> all{};
  for (std::size_t i = 0; i < A; ++i) all[i] = a[i];
  // Starts right behind the first list: with 15 menu names, the hub's eight land at 15 to 22.
  for (std::size_t i = 0; i < B; ++i) all[A + i] = b[i];
  return all;
}

// Both scenes' names together.
inline constexpr auto kFrontAssets = joinAssetNames(kMainMenuAssets, kSelectionAssets);

}  // namespace tutu
