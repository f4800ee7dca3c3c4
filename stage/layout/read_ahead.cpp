// Reading ahead: names resolved and layouts parsed into their caches, a few a frame.
#include "stage/layout/read_ahead.h"

#include <jansson.h>

#include <array>

#include "stage/engine/engine_context.h"
#include "stage/layout/parsed_files.h"
#include "stage/resource/files.h"

namespace stage {

namespace {

// A name costs a few file lookups; a layout's parse about a millisecond for its 40 kB, so a
// frame reads one of those at most.
constexpr int kNamesPerFrame = 16;

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool isLayout(std::string_view name) { return endsWith(name, ".csb"); }

// What a layout may name that a scene built from it reads: layouts it includes, pictures,
// particle files.
bool namesAFile(std::string_view text) {
  constexpr std::array kKinds = {".csb", ".png", ".plist"};
  for (const char* kind : kKinds)
    if (endsWith(text, kind)) return true;
  return false;
}

}  // namespace

void ReadAhead::start(const std::vector<std::string_view>& names) {
  clear();
  for (std::string_view name : names) add(name);
}

void ReadAhead::clear() {
  waiting_.clear();
  queued_.clear();
}

void ReadAhead::add(std::string_view name) {
  if (name.empty()) return;
  auto [it, fresh] = queued_.emplace(name);
  if (fresh) waiting_.push_back(*it);
}

bool ReadAhead::step() {
  for (int read = 0; read < kNamesPerFrame && !waiting_.empty(); ++read) {
    const std::string name = std::move(waiting_.front());
    waiting_.pop_front();
    // A name that is not there is the scene's to report, when it is built.
    const std::string path = files().resolve(name);
    if (path.empty() || !isLayout(name)) continue;
    const bool parsedNow = !layout::isParsed(path);
    addNamesIn(path);
    if (parsedNow) break;
  }
  return !waiting_.empty();
}

void ReadAhead::addNamesIn(const std::string& layoutPath) {
  std::string error;
  const layout::SharedJson file = layout::parsedFile(layoutPath, error);
  if (!file) return;
  // Every string in the file that names a file, wherever it sits: node pictures, includes,
  // a timeline's picture keys.
  std::vector<const json_t*> open = {file.get()};
  while (!open.empty()) {
    const json_t* value = open.back();
    open.pop_back();
    if (json_is_string(value)) {
      const std::string_view text(json_string_value(value), json_string_length(value));
      if (namesAFile(text)) add(text);
    } else if (json_is_array(value)) {
      for (std::size_t i = 0; i < json_array_size(value); ++i) open.push_back(json_array_get(value, i));
    } else if (json_is_object(value)) {
      const char* key = nullptr;
      json_t* member = nullptr;
      json_object_foreach(const_cast<json_t*>(value), key, member) open.push_back(member);
    }
  }
}

ReadAhead& readAhead() { return *engineContext().readAhead; }

}  // namespace stage
