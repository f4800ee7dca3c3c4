// Every asset name the dress-up scene's code uses, so the asset check can prove each of them
// is baked. The item pictures are numbered families, listed by dressUpAssets().
#pragma once

#include <vector>

namespace tutu {

namespace dress_up_assets {
// Layouts and their timelines.
inline constexpr const char* layout = "dressUp.csb";
inline constexpr const char* girl = "girlForDressUp.csb";
inline constexpr const char* categoryBar = "dressUpBtns1.csb";
inline constexpr const char* curtains = "dressUpCurtains.csb";
// The frame's pictures, made in code.
inline constexpr const char* home = "home.png";
inline constexpr const char* next = "next.png";
inline constexpr const char* camera = "camera.png";
inline constexpr const char* music = "bg.mp3";
inline constexpr const char* buttonSound = "sounds/selection.mp3";
// The dancer's voice: her welcome, and the lines of the idle loop ("0.mp3" .. "3.mp3").
inline constexpr const char* startVoice = "dress-up/speaking/start.mp3";
inline constexpr const char* idleVoiceFolder = "dress-up/speaking/";
inline constexpr int idleVoiceCount = 4;
// What she says and the sound the item makes when it is put on.
inline constexpr const char* loveItVoice = "sounds/dressUp/speaking/2.mp3";
inline constexpr const char* twirlVoice = "sounds/dressUp/speaking/3.mp3";
inline constexpr const char* comfyVoice = "sounds/dressUp/speaking/4.mp3";
inline constexpr const char* sparkleVoice = "sounds/dressUp/speaking/5.mp3";
inline constexpr const char* clothSound = "sounds/dressUp/2.mp3";
inline constexpr const char* twirlSound = "sounds/dressUp/3.mp3";
inline constexpr const char* boingSound = "sounds/dressUp/4.mp3";
inline constexpr const char* jingleSound = "sounds/dressUp/5.mp3";
}  // namespace dress_up_assets

// The names above, the idle voices and every item picture of every category.
const std::vector<const char*>& dressUpAssets();

}  // namespace tutu
