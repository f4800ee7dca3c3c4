// Walk of the tree in draw order.
#include "stage/node/draw_order.h"

#include <algorithm>

#include "stage/node/node.h"

namespace stage {

namespace {

// Appends an item for each visible node in tree order, handing transform and opacity down the
// recursion; collectDrawOrder then sorts the result by global z. The two loops rely on children()
// being sorted, so the negative local z values come first.
void visit(Node* node, const Affine& parentToWorld, unsigned parentOpacity, std::vector<DrawItem>& out) {
  if (!node->isVisible()) return;
  const Affine toWorld = parentToWorld * node->nodeToParentTransform();
  // Rounds down: 128 under 128 gives 64.
  const unsigned opacity = node->opacity() * parentOpacity / 255;
  const auto& kids = node->children();  // sorted by local z, then arrival
  std::size_t i = 0;
  for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) visit(kids[i].get(), toWorld, opacity, out);
  out.push_back({node, toWorld, static_cast<std::uint8_t>(opacity)});
  for (; i < kids.size(); ++i) visit(kids[i].get(), toWorld, opacity, out);
}

}  // namespace

void collectDrawOrder(Node* root, const Affine& rootTransform, std::vector<DrawItem>& out) {
  const std::size_t first = out.size();
  visit(root, rootTransform, 255, out);
  // Stable, so equal global z keeps the walk order; items already in the list stay in front,
  // unsorted.
  std::stable_sort(
      out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
      [](const DrawItem& a, const DrawItem& b) { return a.node->globalZOrder() < b.node->globalZOrder(); });
}

}  // namespace stage
