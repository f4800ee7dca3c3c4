// The headless trace: one JSON object a line, each stamped with the game time.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "stage/base/geometry.h"

#include "stage/bridge/bridge.h"
#include "stage/store/settings_store.h"

typedef struct json_t json_t;

namespace tutu::app {

// What `print` reports of a node.
struct NodeState {
  std::string path;
  bool visible = true;
  int opacity = 255;
  float x = 0, y = 0;
  float scaleX = 1, scaleY = 1;
  const std::string* picture = nullptr;  // sprites only
};

class TraceWriter {
 public:
  using Clock = std::function<double()>;

  // An empty path writes nothing, "-" writes to standard output. `clock` gives each line's "t".
  TraceWriter(const std::string& path, Clock clock);
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  // False when the trace file could not be opened.
  bool isOpen() const { return out_ != nullptr || path_.empty(); }

  void scene(const std::string& name);
  void message(bool outgoing, const std::string& name, const stage::Bridge::Params& params);
  void effect(const std::string& file, bool loop);
  void music(const std::string& file, bool loop);
  void stopEffects();
  void musicStop();
  void musicVolume(double value);
  void store(const std::string& key, const stage::SettingsStore::Value& value);
  void capture(bool ok);
  void url(const std::string& url);
  void node(const NodeState& state);
  void error(const std::string& message);
  // A host overlay came or went; `taps` are design points that pass it, in order.
  void overlay(const std::string& name, bool shown, const std::vector<std::pair<std::string, std::string>>& details,
               const std::vector<stage::Vec2>& taps);
  // What the monkey did, at a design point or (back key, pause) at none.
  void monkey(const std::string& action, float x, float y);
  void monkey(const std::string& action);

 private:
  // Takes `event`, adds "t" first and "ev", writes the line.
  void emit(const char* ev, json_t* fields);

  std::string path_;
  Clock clock_;
  std::FILE* out_ = nullptr;
  bool ownsFile_ = false;
};

}  // namespace tutu::app
