// Every asset name the hospital scene's code uses, in one table, so the asset check can
// prove each of them is baked.
#pragma once

#include <array>

namespace tutu {

namespace hospital_assets {
// Layouts and their timelines.
inline constexpr const char* layout = "hospital.csb";
inline constexpr const char* girl = "girlForHospital.csb";
// Pictures and effects the scene makes itself.
inline constexpr const char* home = "home.png";
inline constexpr const char* next = "next.png";
inline constexpr const char* camera = "camera.png";
inline constexpr const char* hand = "hand-XS.png";
inline constexpr const char* touchSparkle = "particles/tinyExp.plist";
// Handed to ActivityFrame by the scene's constructor; beats with Effect::Burst start it, after the
// tube and after each press of the ball.
inline constexpr const char* completionBurst = "particles/explosion.plist";
inline constexpr const char* music = "bg.mp3";
// Sounds.
inline constexpr const char* buttonSound = "sounds/selection.mp3";
// Looped by its beat, so it plays on until a later beat with stopSounds ends it. The same holds
// for the x-ray, pump and ice sounds.
inline constexpr const char* spray = "sounds/hospital/spray-sound.mp3";
// Also looped, but started and stopped by the rubbing code instead of by beats.
inline constexpr const char* cottonRubbing = "sounds/hospital/cotton-rubbing.mp3";
inline constexpr const char* xRay = "sounds/hospital/x-ray.mp3";
inline constexpr const char* pump = "sounds/hospital/bp-sound.mp3";
inline constexpr const char* ice = "sounds/spa/ice.mp3";
inline constexpr const char* completion = "sounds/completion.mp3";
inline constexpr const char* stars = "sounds/star-particles-2.mp3";
// The dancer's voice.
inline constexpr const char* letsMakeItBetter = "sounds/hospital/speaking/1.mp3";
inline constexpr const char* feelsNice = "sounds/hospital/speaking/2.mp3";
inline constexpr const char* tickles = "sounds/hospital/speaking/3.mp3";
inline constexpr const char* allBetter = "sounds/hospital/speaking/4.mp3";
// Said 1.2 s after the box is tapped, in the beat that enables the bottle.
inline constexpr const char* sticksReady = "sounds/faceSpa/speaking/shower.mp3";
}  // namespace hospital_assets

// The size is deduced from the list, but the list is kept by hand: a constant added above must be
// added here too, or a check that walks this array will not see it. At present it holds all 22
// names.
inline constexpr std::array kHospitalAssets = {
    hospital_assets::layout,       hospital_assets::girl,
    hospital_assets::home,         hospital_assets::next,
    hospital_assets::camera,       hospital_assets::hand,
    hospital_assets::touchSparkle, hospital_assets::completionBurst,
    hospital_assets::music,        hospital_assets::buttonSound,
    hospital_assets::spray,        hospital_assets::cottonRubbing,
    hospital_assets::xRay,         hospital_assets::pump,
    hospital_assets::ice,          hospital_assets::completion,
    hospital_assets::stars,        hospital_assets::letsMakeItBetter,
    hospital_assets::feelsNice,    hospital_assets::tickles,
    hospital_assets::allBetter,    hospital_assets::sticksReady,
};

}  // namespace tutu
