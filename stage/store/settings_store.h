// The persistent settings: booleans, integers and strings by key, shared with the host side.
// Backed by a JSON file; every save replaces the file atomically, so a crash leaves the old
// or the new contents, never a torn file, and the file it replaced stays beside it as the
// last good copy.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

namespace stage {

class SettingsStore {
 public:
  using Value = std::variant<bool, long long, std::string>;
  // Told of every write (the headless trace uses it).
  using Observer = std::function<void(const std::string& key, const Value& value)>;
  // The steps of one save to disk, in order.
  enum class WriteStep { TempOpened, TempWritten, TempFlushed, BackupKept, Replaced };
  // Called at each step, so a crash test can stop the writer exactly there.
  using WriteProbe = std::function<void(WriteStep)>;

  // Loads `path` (absent: empty). A file that does not parse is moved to `path` + ".corrupt"
  // and the store starts from the last good copy (`path` + ".bak"), or empty. A file that
  // cannot be read is left alone: the run keeps its settings in memory only. An empty path
  // keeps everything in memory.
  explicit SettingsStore(std::string path);
  // Saves what is still pending.
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  bool getBool(const std::string& key, bool fallback = false) const;
  int getInt(const std::string& key, int fallback = 0) const;
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  bool has(const std::string& key) const { return values_.count(key) != 0; }

  // False when the value cannot reach the disk: a key or text that is not UTF-8 (kept for
  // this run only), a file that could not be read, or a save that failed (when deferred:
  // the last one).
  bool setBool(const std::string& key, bool value);
  bool setInt(const std::string& key, int value);
  bool setString(const std::string& key, const std::string& value);

  // Deferred, writes only mark the store changed and flush() saves them all at once (the
  // engine flushes at the end of every frame, so a frame's writes cost one save).
  void setDeferred(bool deferred) { deferred_ = deferred; }
  // Saves the writes not yet on disk; true when the disk holds every value.
  bool flush();

  const std::string& path() const { return path_; }
  // Whether values go to disk at all (not when the file on disk could not be read).
  bool persists() const { return !path_.empty() && !memoryOnly_; }
  void setObserver(Observer observer) { observer_ = std::move(observer); }
  void setWriteProbe(WriteProbe probe) { probe_ = std::move(probe); }
  // Whether the last save put every value on disk.
  bool lastWriteSucceeded() const { return lastWriteOk_ && unwritable_.empty(); }

 private:
  bool set(const std::string& key, const Value& value);
  void load();
  bool save();
  void reportSaveFailure(const std::string& why);
  void reach(WriteStep step) const {
    if (probe_) probe_(step);
  }

  std::string path_;
  std::map<std::string, Value> values_;
  std::set<std::string> unwritable_;  // keys whose key or value jansson cannot store
  Observer observer_;
  WriteProbe probe_;
  bool deferred_ = false;
  bool dirty_ = false;       // memory holds writes the disk does not
  bool memoryOnly_ = false;  // the file could not be read: never overwrite it
  bool lastWriteOk_ = true;
  std::string reportedFailure_;  // each failure is told once, not once per frame
};

// The process's store; tests and the app put theirs in place.
SettingsStore& settings();
void setSettings(std::unique_ptr<SettingsStore> store);

}  // namespace stage
