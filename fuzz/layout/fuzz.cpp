// Any bytes as a layout file, read the way a scene reads one: from the asset root, with the
// includes it names. The reader builds a tree or refuses the file with a line; a tree only
// ever comes from a file that is a JSON object with a "root".
#include <jansson.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "fuzz/common/scratch_folder.h"
#include "stage/director/director.h"
#include "stage/layout/layout_reader.h"
#include "stage/resource/files.h"

namespace {

std::size_t countNodes(const stage::Node& node) {
  std::size_t n = 1;
  for (const auto& child : node.children()) {
    if (child->parent() != &node) std::abort();
    n += countNodes(*child);
  }
  return n;
}

bool hasRootObject(const std::uint8_t* data, std::size_t size) {
  json_error_t error;
  json_t* json = json_loadb(reinterpret_cast<const char*>(data), size, 0, &error);
  const bool ok = json && json_is_object(json_object_get(json, "root"));
  json_decref(json);
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFolder folder("layout");
  static const bool ready = [] {
    stage::Director::reset();
    stage::files().setRoot(folder.path().string());
    stage::files().clearSearchFolders();
    return true;
  }();
  (void)ready;

  // The same bytes under a second name, so an include can reach a file that exists.
  folder.write("fuzz.csb", data, size);
  folder.write("other.csb", data, size);
  std::unique_ptr<stage::Node> root = stage::loadLayout("fuzz.csb");
  if (root) {
    if (!hasRootObject(data, size)) std::abort();
    countNodes(*root);
  }
  return 0;
}
