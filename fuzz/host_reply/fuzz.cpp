// Any text as a reply from the host side, down the path a real one takes: the bridge decodes
// the envelope, the main queue hands it to the game's reply handler, which stores what it
// says. Whatever arrives, only the reply keys change, and a banner height is only ever kept
// when it fits on the screen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "game/core/host_messages.h"
#include "protocol/settings_keys.h"
#include "stage/bridge/bridge.h"
#include "stage/director/director.h"
#include "stage/store/settings_store.h"

namespace {

constexpr float kScreenHeight = 640;

// The keys a reply may write: the banner's and the rewarded videos'.
std::set<std::string> replyKeys() {
  std::set<std::string> keys = {std::string(tutu::keys::adData.name), std::string(tutu::keys::scaleY.name),
                                std::string(tutu::keys::unityAdLoaded.name)};
  for (const tutu::BoolKey& viewed : tutu::keys::kVideoViewed) keys.emplace(viewed.name);
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::set<std::string> kReplyKeys = replyKeys();
  static const bool ready = [] {
    stage::Director::reset();
    stage::director().view().setDesignResolution({960, kScreenHeight});
    stage::director().view().setFrameSize({960, kScreenHeight});
    return true;
  }();
  (void)ready;

  stage::setSettings(std::make_unique<stage::SettingsStore>(""));
  bool wroteBanner = false;
  stage::settings().setObserver([&](const std::string& key, const stage::SettingsStore::Value& value) {
    if (!kReplyKeys.count(key)) std::abort();
    if (key == tutu::keys::adData.name) {
      const long long height = std::get<long long>(value);
      if (height < 0 || height > kScreenHeight / 2) std::abort();
      wroteBanner = true;
    }
  });
  int hides = 0;
  stage::setBridge(std::make_unique<stage::Bridge>(stage::director().mainQueue()));
  stage::bridge().setObserver([&](bool outgoing, const std::string& name, const stage::Bridge::Params&) {
    if (outgoing && name == tutu::messages::hideAd) ++hides;
  });
  stage::bridge().setReplyHandler(tutu::handleHostReply);

  stage::bridge().postReply(std::string(reinterpret_cast<const char*>(data), size));
  stage::director().mainQueue().drain();

  // The banner is hidden exactly when its height was taken.
  if (hides != (wroteBanner ? 1 : 0)) std::abort();
  stage::settings().setObserver(nullptr);
  return 0;
}
