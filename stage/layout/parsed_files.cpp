// The parsed layout files, by resolved path.
#include "stage/layout/parsed_files.h"

#include "stage/engine/engine_context.h"
#include "stage/layout/json_fields.h"
#include "stage/resource/files.h"

namespace stage::layout {

namespace {

// Keeps successfully parsed layouts in a map owned by the engine context, so later requests for
// the same path share one JSON tree until the map is cleared.
std::unordered_map<std::string, SharedJson>& parsed() { return engineContext().layouts; }

}  // namespace

SharedJson parsedFile(const std::string& path, std::string& error) {
  auto& cache = parsed();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  const std::string text = files().readText(path);
  if (text.empty()) {
    error = "empty file";
    return nullptr;
  }
  JsonPtr json = parseJson(text, error);
  if (!json) return nullptr;
  // The shared pointer takes over the parser's reference and drops it with the last holder, so a
  // caller may keep the tree after forgetParsedFiles().
  SharedJson shared(json.release(), [](const json_t* j) { json_decref(const_cast<json_t*>(j)); });
  cache.emplace(path, shared);
  return shared;
}

bool isParsed(const std::string& path) { return parsed().contains(path); }

void forgetParsedFiles() { parsed().clear(); }

}  // namespace stage::layout
