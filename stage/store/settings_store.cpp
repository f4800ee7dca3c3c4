// JSON file backing of the settings store, written by write-flush-rename.
#include "stage/store/settings_store.h"

#include <fcntl.h>
#include <jansson.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace stage {

namespace {

std::unique_ptr<SettingsStore>& instance() {
  static std::unique_ptr<SettingsStore> store;
  return store;
}

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

void syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

SettingsStore& settings() {
  auto& s = instance();
  if (!s) s = std::make_unique<SettingsStore>("");
  return *s;
}

void setSettings(std::unique_ptr<SettingsStore> store) { instance() = std::move(store); }

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) { load(); }

void SettingsStore::load() {
  if (path_.empty()) return;
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return;
  json_error_t error;
  json_t* root = json_load_file(path_.c_str(), 0, &error);
  if (!root || !json_is_object(root)) {
    if (root) json_decref(root);
    std::filesystem::rename(path_, path_ + ".corrupt", ec);
    return;
  }
  const char* key;
  json_t* v;
  json_object_foreach(root, key, v) {
    if (json_is_boolean(v))
      values_[key] = static_cast<bool>(json_is_true(v));
    else if (json_is_integer(v))
      values_[key] = static_cast<long long>(json_integer_value(v));
    else if (json_is_string(v))
      values_[key] = std::string(json_string_value(v), json_string_length(v));
  }
  json_decref(root);
}

bool SettingsStore::save() const {
  if (path_.empty()) return true;
  json_t* root = json_object();
  // A key or text jansson refuses (not UTF-8) would silently be missing from the file: the
  // rest is still written, but the write does not count as done.
  bool everyValue = true;
  for (const auto& [key, value] : values_) {
    json_t* v = std::visit(
        [](const auto& x) -> json_t* {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, bool>) return json_boolean(x);
          else if constexpr (std::is_same_v<T, long long>) return json_integer(x);
          else return json_stringn(x.data(), x.size());
        },
        value);
    if (!v || json_object_setn_new(root, key.data(), key.size(), v) != 0) everyValue = false;
  }
  char* text = json_dumps(root, JSON_INDENT(1) | JSON_SORT_KEYS);
  json_decref(root);
  if (!text) return false;

  const std::filesystem::path target(path_);
  const std::string temp = path_ + ".tmp";
  bool ok = false;
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    reach(WriteStep::TempOpened);
    ok = writeAll(fd, text, std::strlen(text));
    if (ok) reach(WriteStep::TempWritten);
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) reach(WriteStep::TempFlushed);
    ok = ok && std::rename(temp.c_str(), path_.c_str()) == 0;
    if (ok) {
      reach(WriteStep::Replaced);
      syncFolder(target.parent_path());
    } else {
      ::unlink(temp.c_str());
    }
  }
  std::free(text);
  return ok && everyValue;
}

void SettingsStore::set(const std::string& key, const Value& value) {
  values_[key] = value;
  lastWriteOk_ = save();
  if (observer_) observer_(key, value);
}

void SettingsStore::setBool(const std::string& key, bool value) { set(key, value); }
void SettingsStore::setInt(const std::string& key, int value) { set(key, static_cast<long long>(value)); }
void SettingsStore::setString(const std::string& key, const std::string& value) { set(key, value); }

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
