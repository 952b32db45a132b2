#pragma once
#include "ui/Color.h"
#include "ui/Geometry.h"

#include <memory>
#include <optional>

namespace ui {

class View;

enum PopoverArrowDirection : unsigned {
    arrowUp = 1u << 0,
    arrowDown = 1u << 1,
    arrowLeft = 1u << 2,
    arrowRight = 1u << 3,
    arrowAny = 0xFu,
};

// Where a popover points and how it looks. A tap outside the popover dismisses it.
struct PopoverPresentationController {
    static constexpr double kArrowLength = 13;
    static constexpr double kScreenMargin = 10;

    std::weak_ptr<View> sourceView;
    Rect sourceRect;  // in the source view's coordinates; an empty one stands for its bounds
    unsigned permittedArrowDirections = arrowAny;
    std::optional<Color> backgroundColor;

    // Where the phone puts a popover of `content` size in a window of `bounds` whose top `topInset`
    // belongs to the status bar: beside its source, its arrow pointing at the source's middle, in the
    // first permitted direction (up, down, left, right) that leaves it whole on the screen, else the
    // first permitted one; slid along the source's side to keep clear of the screen's edges. Without a
    // source view it sits at the window's top left corner.
    Rect frameFor(Size content, Rect bounds, double topInset) const;
};

}  // namespace ui
