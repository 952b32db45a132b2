#pragma once
#include "ui/Color.h"
#include "ui/Geometry.h"

namespace ui {

class View;

// What a person sees at one point of a view tree: `view` and everything above it drawn over black, with
// each view's colour, alpha (a view's alpha applies to its whole subtree) and hidden state. `p` is in
// `view`'s own coordinates and should lie in its bounds; a subview shows only inside its superview.
Color colorSeenAt(const View& view, Point p);

}  // namespace ui
