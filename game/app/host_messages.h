// The messages the game sends to the host side, and the handler of the host's replies.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tutu {

using MessageParams = std::map<std::string, std::string>;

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

void SendMessageWithParams(const std::string& name, const MessageParams& params = {});

// The number at the start of a "bundleid": leading digits (after optional blanks and sign)
// are converted and text without digits reads 0. A number too large for an int reads as
// nothing, so the reply is ignored rather than stored as garbage.
std::optional<int> readBundleId(std::string_view text);

// Stores what a host reply says; replies it does not know are ignored.
void handleHostReply(const std::string& name, const MessageParams& params);

}  // namespace tutu
