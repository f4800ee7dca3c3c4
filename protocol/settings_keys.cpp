// Typed access to the settings store.
#include "protocol/settings_keys.h"

#include "stage/store/settings_store.h"

namespace tutu {

// The two arrays are paired by position: code 20 is at index 4, and index 4 of kVideoViewed is
// "video20Viewed". A new code must go in at the same place in both.
std::optional<BoolKey> keys::videoViewedKey(int code) {
  for (std::size_t i = 0; i < kVideoCodes.size(); ++i)
    if (kVideoCodes[i] == code) return kVideoViewed[i];
  return std::nullopt;
}

// The name is a string_view, which does not turn into a std::string by itself, hence the explicit
// copy.
bool read(BoolKey key, bool fallback) { return stage::settings().getBool(std::string(key.name), fallback); }
int read(IntKey key, int fallback) { return stage::settings().getInt(std::string(key.name), fallback); }
std::string read(StringKey key, std::string_view fallback) {
  return stage::settings().getString(std::string(key.name), std::string(fallback));
}
bool write(BoolKey key, bool value) { return stage::settings().setBool(std::string(key.name), value); }
bool write(IntKey key, int value) { return stage::settings().setInt(std::string(key.name), value); }
bool write(StringKey key, std::string_view value) {
  return stage::settings().setString(std::string(key.name), std::string(value));
}

}  // namespace tutu
