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
    std::weak_ptr<View> sourceView;
    Rect sourceRect;
    unsigned permittedArrowDirections = arrowAny;
    std::optional<Color> backgroundColor;
};

}  // namespace ui
