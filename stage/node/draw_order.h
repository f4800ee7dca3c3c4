// The order in which a tree is drawn: global z first, then the tree walk (children with a
// negative local z before their parent, the rest after, siblings by local z and arrival).
// Touch priority uses the same order, front-most (last drawn) first.
#pragma once

#include <cstdint>
#include <vector>

#include "stage/base/geometry.h"

namespace stage {

class Node;

struct DrawItem {
  Node* node;
  Affine toWorld;
  std::uint8_t opacity;  // the node's opacity times its ancestors'
};

// Invisible nodes and everything below them are left out.
void collectDrawOrder(Node* root, const Affine& rootTransform, std::vector<DrawItem>& out);

}  // namespace stage
