// Every settings key of the application frame and the front flow, with its type.
// Reading and writing go through these, so a key's name and type are written once.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tutu {

struct BoolKey {
  std::string_view name;
};
struct IntKey {
  std::string_view name;
};
struct StringKey {
  std::string_view name;
};

namespace keys {
// The scene touch gate: while false, scenes leave touches unclaimed.
inline constexpr BoolKey touchState{"touchState"};
inline constexpr BoolKey soundState{"soundState"};
inline constexpr BoolKey effectState{"effectState"};
// A banner height is known: scenes are squeezed under it.
inline constexpr BoolKey scaleY{"scaleY"};
// The banner height in device pixels.
inline constexpr IntKey adData{"adData"};
inline constexpr BoolKey bannerAllowed{"bannerAllowed"};
inline constexpr BoolKey isAdLoaded{"isAdLoaded"};
inline constexpr BoolKey unityAdLoaded{"unityAdLoaded"};
inline constexpr BoolKey firstStart{"firstStart"};
inline constexpr BoolKey firstLoad{"firstLoad"};
inline constexpr BoolKey isOnMain{"isOnMain"};
inline constexpr BoolKey isAdShowing{"isAdShowing"};
inline constexpr IntKey useCase{"useCase"};
inline constexpr IntKey load{"load"};
inline constexpr IntKey show{"show"};
inline constexpr StringKey rulesMetaResponce{"rulesMetaResponce"};
inline constexpr StringKey rulesExitMetaResponce{"rulesExitMetaResponce"};
inline constexpr StringKey adImagePath{"adImagePath"};
inline constexpr StringKey exitImagePath{"exitImagePath"};
inline constexpr StringKey newImagePath{"newImagePath"};
inline constexpr BoolKey laodingImages{"laodingImages"};
inline constexpr BoolKey downloadAdImageComplete{"downloadAdImageComplete"};
inline constexpr BoolKey downloadExitImageComplete{"downloadExitImageComplete"};
inline constexpr BoolKey downloadThumbImageComplete{"downloadThumbImageComplete"};

// A string key that holds nothing yet.
inline constexpr std::string_view kNull = "NULL";

// The rewarded videos: each code unlocks its item for good once watched.
inline constexpr std::array<int, 12> kVideoCodes = {10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33};
inline constexpr std::array<BoolKey, 12> kVideoViewed = {{
    {"video10Viewed"},
    {"video11Viewed"},
    {"video12Viewed"},
    {"video13Viewed"},
    {"video20Viewed"},
    {"video21Viewed"},
    {"video22Viewed"},
    {"video23Viewed"},
    {"video30Viewed"},
    {"video31Viewed"},
    {"video32Viewed"},
    {"video33Viewed"},
}};
// The "video<code>Viewed" key of a code, or nothing for a code that is not a video.
std::optional<BoolKey> videoViewedKey(int code);
}  // namespace keys

bool read(BoolKey key, bool fallback = false);
int read(IntKey key, int fallback = 0);
std::string read(StringKey key, std::string_view fallback = "");
// False when the value will not reach the disk; the store has already said why, once, and the
// value still holds for this run, so callers go on as if it were saved.
bool write(BoolKey key, bool value);
bool write(IntKey key, int value);
bool write(StringKey key, std::string_view value);

}  // namespace tutu
