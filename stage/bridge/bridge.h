// The host bridge: named messages with string parameters to the host app, and the host's
// replies back to the game. Replies may come from any thread; the game hears them on the
// main thread, between frames, in the order they were posted.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace stage {

class MainQueue;

class Bridge {
 public:
  using Params = std::map<std::string, std::string>;
  using ReplyHandler = std::function<void(const std::string& name, const Params& params)>;
  using HostSink = std::function<void(const std::string& envelopeJson)>;
  using Observer = std::function<void(bool outgoing, const std::string& name, const Params& params)>;

  // Replies are handed to the game through `mainQueue`, which must outlive the bridge.
  explicit Bridge(MainQueue& mainQueue) : mainQueue_(mainQueue) {}
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  // Main thread. Without a host sink the message goes nowhere (the observer still hears it).
  void send(const std::string& name, const Params& params = {});
  // Any thread. A malformed envelope is dropped here.
  void postReply(const std::string& envelopeJson);

  void setHostSink(HostSink sink) { sink_ = std::move(sink); }
  // The game's one handler; replies arriving while none is set are dropped.
  void setReplyHandler(ReplyHandler handler) { handler_ = std::move(handler); }
  void setObserver(Observer observer) { observer_ = std::move(observer); }

  // {"name": ..., "params": {...}}; text that is not UTF-8 is carried with U+FFFD in its place.
  static std::string encode(const std::string& name, const Params& params);
  // Null or absent name: empty name. Numbers and booleans in params become their text, null
  // an empty string; nested objects and arrays are dropped. Not a JSON object, a name that is
  // not a string, or params that are not an object: nullopt.
  static std::optional<std::pair<std::string, Params>> decode(const std::string& envelopeJson);

 private:
  void deliver(const std::string& name, const Params& params);

  HostSink sink_;
  ReplyHandler handler_;
  Observer observer_;
  // Replies queued on the main thread check this first, so none reaches a destroyed bridge.
  MainQueue& mainQueue_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The process's bridge.
Bridge& bridge();
void setBridge(std::unique_ptr<Bridge> replacement);

}  // namespace stage
