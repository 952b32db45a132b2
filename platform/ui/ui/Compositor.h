#pragma once
#include "ui/Color.h"
#include "ui/Geometry.h"

#include <vector>

namespace ui {

class View;

// What a person sees at one point of a view tree: `view` and everything above it drawn over black, with
// each view's colour, alpha (a view's alpha applies to its whole subtree) and hidden state. `p` is in
// `view`'s own coordinates and should lie in its bounds; a subview shows only inside its superview.
Color colorSeenAt(const View& view, Point p);
// The same for views stacked bottom to top (each over the ones before), their frames and `p` in one
// coordinate space (the window's).
Color colorSeenAt(const std::vector<const View*>& stack, Point p);

}  // namespace ui
