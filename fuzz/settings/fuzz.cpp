// Any bytes as the settings file found at launch. The store loads what it can, and a value it
// loaded is never lost: after the next write and a fresh launch it reads the same. A file that
// is a JSON object is never set aside as corrupt.
#include <jansson.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/common/scratch_folder.h"
#include "stage/store/settings_store.h"

namespace {

constexpr const char* kProbeKey = "fuzz.probe";

bool sameValue(const stage::SettingsStore& before, const stage::SettingsStore& after, const std::string& key,
               const json_t* value) {
  if (!before.has(key)) return true;  // nothing was loaded for it, so nothing can be lost
  if (!after.has(key)) return false;
  if (json_is_boolean(value)) return before.getBool(key) == after.getBool(key);
  if (json_is_integer(value)) return before.getInt(key) == after.getInt(key);
  if (json_is_string(value)) return before.getString(key) == after.getString(key);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFolder folder("settings");
  std::error_code ec;
  // Each run starts from its own file alone: no last good copy from the run before.
  for (const char* leftover : {"settings.json.corrupt", "settings.json.tmp", "settings.json.bak"})
    std::filesystem::remove(folder.path() / leftover, ec);
  const std::string path = folder.write("settings.json", data, size);

  json_error_t error;
  json_t* file = json_loadb(reinterpret_cast<const char*>(data), size, JSON_ALLOW_NUL, &error);
  const bool isObject = file && json_is_object(file);

  const stage::SettingsStore launched(path);
  if (isObject && std::filesystem::exists(path + ".corrupt", ec)) std::abort();

  stage::SettingsStore writer(path);
  if (writer.has(kProbeKey) || !isObject) {
    json_decref(file);
    return 0;  // the probe would overwrite what the file holds under its name
  }
  const bool saved = writer.setBool(kProbeKey, true);
  const stage::SettingsStore relaunched(path);
  if (saved && !relaunched.has(kProbeKey)) std::abort();  // reported saved, not there
  for (void* it = json_object_iter(file); it; it = json_object_iter_next(file, it)) {
    const std::string key(json_object_iter_key(it), json_object_iter_key_len(it));
    if (!sameValue(launched, relaunched, key, json_object_iter_value(it))) std::abort();
  }
  json_decref(file);
  return 0;
}
