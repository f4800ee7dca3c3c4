// Every asset name the theater's code uses, so the asset check can prove each is baked.
#pragma once

#include <vector>

namespace tutu {

namespace theater_assets {
// Layouts and their timelines.
inline constexpr const char* layout = "theater.csb";
inline constexpr const char* girl = "girlForTheater.csb";
inline constexpr const char* curtains = "theater_curtains.csb";
inline constexpr const char* categoryBar = "theaterBtn.csb";
inline constexpr const char* babyGirl = "babyGirl.csb";
// Effects the scene makes itself.
inline constexpr const char* burst = "particles/explosion.plist";
// Music: the quiet tune while decorating, the dance tune once the show is set up.
inline constexpr const char* music = "bg.mp3";
inline constexpr const char* danceMusic = "sounds/theater/dancig-bg.mp3";
// Sounds.
inline constexpr const char* buttonSound = "sounds/selection.mp3";
inline constexpr const char* decorationApplied = "sounds/theater/decoration-item-apply.mp3";
inline constexpr const char* wow = "sounds/expression/1.mp3";
inline constexpr const char* yay = "sounds/expression/2.mp3";
inline constexpr const char* loveIt = "sounds/expression/3.mp3";
// The little girl in the audience.
inline constexpr const char* giggles = "sounds/expressions/giggles2.mp3";
inline constexpr const char* kiss = "sounds/expressions/kiss.mp3";
inline constexpr const char* cheer = "sounds/expressions/1.mp3";
// Numbered pictures: "clap/0.png".., "pos/0.png"...
inline constexpr const char* clapFrames = "clap/";
inline constexpr int clapFrameCount = 23;
inline constexpr const char* posePictures = "pos/";
}  // namespace theater_assets

// Every name above, with the numbered families spelt out (design pictures, poses, clapping);
// made once and kept, so views of its names stay valid.
const std::vector<const char*>& theaterAssetNames();

}  // namespace tutu
