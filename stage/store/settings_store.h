// The persistent settings: booleans, integers and strings by key, shared with the host side.
// Backed by a JSON file; every write replaces the file atomically, so a crash leaves the
// old or the new contents, never a torn file.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace stage {

class SettingsStore {
 public:
  using Value = std::variant<bool, long long, std::string>;
  // Told of every write (the headless trace uses it).
  using Observer = std::function<void(const std::string& key, const Value& value)>;
  // The steps of one write to disk, in order.
  enum class WriteStep { TempOpened, TempWritten, TempFlushed, Replaced };
  // Called at each step, so a crash test can stop the writer exactly there.
  using WriteProbe = std::function<void(WriteStep)>;

  // Loads `path` (absent: empty). A file that does not parse is moved to `path` + ".corrupt"
  // and the store starts empty. An empty path keeps everything in memory.
  explicit SettingsStore(std::string path);

  bool getBool(const std::string& key, bool fallback = false) const;
  int getInt(const std::string& key, int fallback = 0) const;
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  bool has(const std::string& key) const { return values_.count(key) != 0; }

  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, int value);
  void setString(const std::string& key, const std::string& value);

  const std::string& path() const { return path_; }
  void setObserver(Observer observer) { observer_ = std::move(observer); }
  void setWriteProbe(WriteProbe probe) { probe_ = std::move(probe); }
  // Whether the last write put every value on disk (false for one jansson refuses as not UTF-8).
  bool lastWriteSucceeded() const { return lastWriteOk_; }

 private:
  void set(const std::string& key, const Value& value);
  void load();
  bool save() const;
  void reach(WriteStep step) const {
    if (probe_) probe_(step);
  }

  std::string path_;
  std::map<std::string, Value> values_;
  Observer observer_;
  WriteProbe probe_;
  bool lastWriteOk_ = true;
};

// The process's store; tests and the app put theirs in place.
SettingsStore& settings();
void setSettings(std::unique_ptr<SettingsStore> store);

}  // namespace stage
