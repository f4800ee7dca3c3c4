// JSON file backing of the settings store: a safe write of the whole file that keeps the old
// file as the last good copy just before the new one takes its name.
#include "stage/store/settings_store.h"

#include <fcntl.h>
#include <jansson.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "stage/base/diagnostics.h"
#include "stage/base/utf8.h"
#include "stage/engine/engine_context.h"
#include "stage/resource/safe_file.h"

namespace stage {

namespace {

// Settings are a few hundred bytes; a file far beyond that is not one we wrote, and reading
// it whole could take the launch down with it.
constexpr std::size_t kMaxFileBytes = 8 << 20;

// jansson stores text that is UTF-8; a NUL inside a value is fine (the loader allows it), a
// NUL inside a key is not.
bool storable(const std::string& key, const SettingsStore::Value& value) {
  if (!isUtf8(key) || key.find('\0') != std::string::npos) return false;
  const std::string* text = std::get_if<std::string>(&value);
  return !text || isUtf8(*text);
}

struct StoreRead {
  enum class Outcome { Absent, Loaded, Corrupt, Unreadable } outcome;
  std::map<std::string, SettingsStore::Value> values;
  std::string why;
};

StoreRead readFile(const std::string& path) {
  using Outcome = StoreRead::Outcome;
  const stage::FileRead file = readFileLimited(path, kMaxFileBytes, false);
  if (file.outcome == stage::FileRead::Outcome::Absent) return {Outcome::Absent, {}, {}};
  if (file.outcome == stage::FileRead::Outcome::Refused) return {Outcome::Unreadable, {}, file.why};
  const std::string& text = file.bytes;

  json_error_t error;
  json_t* root = json_loadb(text.data(), text.size(), JSON_ALLOW_NUL, &error);
  if (!root || !json_is_object(root)) {
    if (root) json_decref(root);
    return {Outcome::Corrupt, {}, root ? "it is not a JSON object" : error.text};
  }
  StoreRead read{Outcome::Loaded, {}, {}};
  for (void* it = json_object_iter(root); it; it = json_object_iter_next(root, it)) {
    const std::string key(json_object_iter_key(it), json_object_iter_key_len(it));
    json_t* v = json_object_iter_value(it);
    if (json_is_boolean(v))
      read.values[key] = static_cast<bool>(json_is_true(v));
    else if (json_is_integer(v))
      read.values[key] = static_cast<long long>(json_integer_value(v));
    else if (json_is_string(v))
      read.values[key] = std::string(json_string_value(v), json_string_length(v));
  }
  json_decref(root);
  return read;
}

}  // namespace

SettingsStore& settings() {
  auto& s = engineContext().settings;
  if (!s) s = std::make_unique<SettingsStore>("");
  return *s;
}

void setSettings(std::unique_ptr<SettingsStore> store) { engineContext().settings = std::move(store); }

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) { load(); }

// A destructor may not throw: a save that fails this late (out of memory) loses only the
// changes since the last one, and says so where nothing more can fail.
SettingsStore::~SettingsStore() {
  try {
    flush();
  } catch (...) {
    std::fputs("settings: the last changes could not be saved\n", stderr);
  }
}

void SettingsStore::load() {
  using Outcome = StoreRead::Outcome;
  if (path_.empty()) return;
  // A save killed half-way leaves its temporary file; this store's own go at the start.
  const std::size_t slash = path_.rfind('/');
  clearLeftovers(folderOf(path_), slash == std::string::npos ? path_ : path_.substr(slash + 1));
  StoreRead main = readFile(path_);
  if (main.outcome == Outcome::Absent) return;
  if (main.outcome == Outcome::Loaded) {
    values_ = std::move(main.values);
    return;
  }
  StoreRead backup = readFile(path_ + ".bak");
  const bool fromBackup = backup.outcome == Outcome::Loaded;
  if (fromBackup) values_ = std::move(backup.values);
  const std::string start = fromBackup ? "starting from the last good copy " + path_ + ".bak" : "starting empty";
  if (main.outcome == Outcome::Unreadable) {
    // Someone else's file, or one we may not read: overwriting it would lose what it holds.
    memoryOnly_ = true;
    lastWriteOk_ = false;
    reportError("settings: cannot read " + path_ + " (" + main.why + "); left as it is, " + start +
                ", nothing saved this run");
    return;
  }
  std::error_code ec;
  std::filesystem::rename(path_, path_ + ".corrupt", ec);
  reportError("settings: " + path_ + " is damaged (" + main.why + "); kept as .corrupt, " + start);
}

bool SettingsStore::save() {
  if (path_.empty()) return true;
  if (memoryOnly_) return false;  // told once, when the file could not be read
  json_t* root = json_object();
  for (const auto& [key, value] : values_) {
    if (unwritable_.count(key)) continue;
    json_t* v = std::visit(
        [](const auto& x) -> json_t* {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, bool>)
            return json_boolean(x);
          else if constexpr (std::is_same_v<T, long long>)
            return json_integer(x);
          else
            return json_stringn(x.data(), x.size());
        },
        value);
    json_object_setn_new(root, key.data(), key.size(), v);
  }
  char* text = json_dumps(root, JSON_INDENT(1) | JSON_SORT_KEYS);
  json_decref(root);
  if (!text) {
    reportSaveFailure("out of memory");
    return false;
  }

  std::string failed;  // the step that failed, with why
  WriteOptions options;
  options.mode = 0600;
  options.reached = [this](stage::WriteStep step) {
    constexpr WriteStep kOurs[] = {WriteStep::TempOpened, WriteStep::TempWritten, WriteStep::TempFlushed,
                                   WriteStep::Replaced};
    reach(kOurs[static_cast<int>(step)]);
  };
  // The file about to be replaced is the last one known to load: it stays as the backup, by
  // a second name on the same data (nothing copied, the swap is one rename).
  options.beforeReplace = [this] {
    const std::string backup = path_ + ".bak";
    const std::string backupTemp = backup + ".tmp";
    ::unlink(backupTemp.c_str());
    if (::link(path_.c_str(), backupTemp.c_str()) == 0) std::rename(backupTemp.c_str(), backup.c_str());
    // When the backup already is this file (a save killed just after keeping it), the rename
    // does nothing and the second name would stay behind.
    ::unlink(backupTemp.c_str());
    reach(WriteStep::BackupKept);
  };
  const bool written = writeFileSafely(path_, text, &failed, options);
  std::free(text);
  if (!written) {
    reportSaveFailure(failed);
    return false;
  }
  reportedFailure_.clear();
  return true;
}

void SettingsStore::reportSaveFailure(const std::string& why) {
  if (why == reportedFailure_) return;
  reportedFailure_ = why;
  reportError("settings: not saved (" + why + "); this run keeps them in memory");
}

bool SettingsStore::flush() {
  if (!dirty_) return lastWriteSucceeded();
  // A failed save is tried again with the next write, not on every frame in between.
  dirty_ = false;
  lastWriteOk_ = save();
  return lastWriteSucceeded();
}

bool SettingsStore::set(const std::string& key, const Value& value) {
  const bool canStore = storable(key, value);
  auto it = values_.find(key);
  const bool same = it != values_.end() && it->second == value;
  if (!same) {
    values_[key] = value;
    if (canStore) {
      unwritable_.erase(key);
    } else {
      unwritable_.insert(key);
      std::string shown = validUtf8(key);
      std::replace(shown.begin(), shown.end(), '\0', '?');
      reportError("settings: a key or text that cannot be stored (key \"" + shown + "\") is kept for this run only");
    }
    dirty_ = true;
  }
  if (observer_) observer_(key, value);
  if (!canStore) return false;
  // Deferred, the disk is only reached at the frame's end: until then the last save says
  // whether it can be.
  return deferred_ ? lastWriteOk_ : flush();
}

bool SettingsStore::setBool(const std::string& key, bool value) { return set(key, value); }
bool SettingsStore::setInt(const std::string& key, int value) { return set(key, static_cast<long long>(value)); }
bool SettingsStore::setString(const std::string& key, const std::string& value) { return set(key, value); }

bool SettingsStore::getBool(const std::string& key, bool fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const bool* b = std::get_if<bool>(&it->second)) return *b;
  return fallback;
}

int SettingsStore::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const long long* i = std::get_if<long long>(&it->second)) {
    if (*i < INT_MIN || *i > INT_MAX) return fallback;
    return static_cast<int>(*i);
  }
  return fallback;
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const std::string* s = std::get_if<std::string>(&it->second)) return *s;
  return fallback;
}

}  // namespace stage
