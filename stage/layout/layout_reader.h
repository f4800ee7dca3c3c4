// Builds a node tree from a layout file (".csb"): nodes, sprites, touch areas, particles,
// bars, text and included layouts, with their positions, anchors and orders.
#pragma once

#include <memory>
#include <string>

#include "stage/node/node.h"

namespace stage {

// The file's root with everything below it; null (and a line on stderr) when the file is
// missing, is not valid JSON, has a field of the wrong type or includes a missing layout.
// A picture or particle file that cannot be found only warns: its node stays, empty.
std::unique_ptr<Node> loadLayout(const std::string& name);

}  // namespace stage
