// Finding a node the way tests and automation scripts name it: the first node, depth-first
// in draw order of children, whose name path ends with the given "a/b/c".
#pragma once

#include <string_view>

namespace stage {

class Node;

Node* findNodeByPathSuffix(Node* root, std::string_view path);

}  // namespace stage
