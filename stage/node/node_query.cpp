// Path-suffix lookup.
#include "stage/node/node_query.h"

#include <string>
#include <vector>

#include "stage/node/node.h"

namespace stage {

namespace {

// Cuts the wanted path at slashes, then walks the tree below the root depth-first and tests each
// visited node's chain of names backwards against the parts; the first match ends the walk.
std::vector<std::string_view> split(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const auto slash = path.find('/');
    // Empty pieces are dropped, so "/a//b/" gives a and b.
    if (slash != 0) parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

// Whether the node and its ancestors carry the names, last part first.
bool endsWith(const Node* node, const std::vector<std::string_view>& parts) {
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (!node || node->name() != *it) return false;
    node = node->parent();
  }
  return true;
}

// A node is tested before its descendants. The starting node is not a candidate itself, though its
// name can still match as an ancestor.
Node* search(Node* node, const std::vector<std::string_view>& parts) {
  for (const auto& child : node->children()) {
    if (endsWith(child.get(), parts)) return child.get();
    if (Node* found = search(child.get(), parts)) return found;
  }
  return nullptr;
}

}  // namespace

Node* findNodeByPathSuffix(Node* root, std::string_view path) {
  if (!root) return nullptr;
  const auto parts = split(path);
  if (parts.empty()) return nullptr;
  return search(root, parts);
}

}  // namespace stage
