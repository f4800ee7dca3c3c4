// The names the game and the host side speak to each other with: messages, replies, their
// parameter, and the captured picture's file name. Both sides include this one header.
#pragma once

namespace tutu {

namespace messages {
inline constexpr const char* loadAdMobBanner = "loadAdMobBanner";
inline constexpr const char* showAd = "showAd";
inline constexpr const char* hideAd = "hideAd";
inline constexpr const char* loadAdMobInterstitial = "loadAdMobInterstitial";
inline constexpr const char* requestAdMobInterstitial = "requestAdMobInterstitial";
inline constexpr const char* callUnityAd10 = "callUnityAd10";
inline constexpr const char* savePhoto = "savePhoto";
// Replies from the host.
inline constexpr const char* returnFromBanner = "returnFromBanner";
inline constexpr const char* returnFromUnity = "returnFromUnity";
// The one parameter of requests and replies that carries one.
inline constexpr const char* bundleid = "bundleid";
inline constexpr const char* loadADMob = "loadADMob";
}  // namespace messages

// The picture a capture writes into the writable folder, named to the host by "savePhoto".
inline constexpr const char* kCapturedPicture = "GalleryImageName.png";

}  // namespace tutu
