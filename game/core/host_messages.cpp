// Sending host messages and storing the host's replies.
#include "game/core/host_messages.h"

#include <cctype>
#include <climits>

#include "protocol/settings_keys.h"
#include "stage/bridge/bridge.h"
#include "stage/director/director.h"

namespace tutu {

// Carries messages to the host and turns its replies into stored settings. An outgoing message
// goes straight to the stage bridge. An incoming reply is dropped unless it has a readable
// "bundleid"; its message name then decides whether that number is taken as a banner height or as
// a video code. Nothing is returned to the caller, so the effect of a reply shows only in the
// settings and, for an accepted banner, in the hideAd message sent back.
void SendMessageWithParams(const std::string& name, const MessageParams& params) { stage::bridge().send(name, params); }

std::optional<int> readBundleId(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    // Stopping here keeps a long run of digits from overflowing the long long. The limit is one
    // above INT_MAX so that "-2147483648" survives; a positive 2147483648 also passes here and is
    // refused by the range check after the sign is applied.
    if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) return std::nullopt;
  return static_cast<int>(value);
}

int deviceHeight() {
  stage::View& view = stage::director().view();
  // The tiny margin keeps float rounding of the scale from losing a whole pixel.
  return static_cast<int>(static_cast<double>(view.scaleY()) * view.designSize().height + 1e-3);
}

bool isBannerHeight(int height, int screenHeight) { return height >= 0 && height <= screenHeight / 2; }

namespace {

void onBanner(int height) {
  // On a frame 640 pixels high, 320 is accepted and 321 is dropped. Height 0 is accepted too, and
  // still sets scaleY.
  if (!isBannerHeight(height, deviceHeight())) return;
  write(keys::adData, height);
  write(keys::scaleY, true);
  SendMessageWithParams(messages::hideAd);
}

void onRewardedVideo(int code) {
  if (code == 0)
    write(keys::unityAdLoaded, true);
  else if (code == 5)
    write(keys::unityAdLoaded, false);
  else if (auto key = keys::videoViewedKey(code))
    write(*key, true);
}

}  // namespace

void handleHostReply(const std::string& name, const MessageParams& params) {
  auto id = params.find(messages::bundleid);
  if (id == params.end()) return;
  const std::optional<int> value = readBundleId(id->second);
  if (!value) return;
  if (name == messages::returnFromBanner)
    onBanner(*value);
  else if (name == messages::returnFromUnity)
    onRewardedVideo(*value);
}

}  // namespace tutu
