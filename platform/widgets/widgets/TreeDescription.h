#pragma once
#include "widgets/View.h"

#include <string>
#include <vector>

namespace widgets {

// The tree as stable text, one node a line indented by two blanks a level: the node with its modifiers in
// the order they were applied, then the content of its overlays, backgrounds and masks ("mask:"), then its
// children, label or body.
std::vector<std::string> describeTree(const View& view);

}  // namespace widgets
