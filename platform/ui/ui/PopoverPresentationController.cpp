/*
 * Computes a popover's frame. The source rect is converted into root coordinates, the popover is
 * centred on it and slid inside the screen's margins, and four arrow placements are then tried in
 * a fixed order.
 */
#include "ui/PopoverPresentationController.h"

#include "ui/View.h"

#include <algorithm>

namespace ui {

namespace {

// `at` slid so that [at, at + length) lies within [low, high); a popover wider than that starts at low.
double within(double at, double length, double low, double high) { return std::max(low, std::min(at, high - length)); }

}  // namespace

Rect PopoverPresentationController::frameFor(Size content, Rect bounds, double topInset) const {
    auto source = sourceView.lock();
    if (!source) return {Point{}, content};
    const Rect root = source->frameInRoot();
    // Only an all-zero `sourceRect` means the source's bounds; a zero-size rect at a non-zero
    // origin is used as given, as a point to aim at.
    const Rect local = sourceRect.size == Size{} && sourceRect.origin == Point{} ? source->bounds() : sourceRect;
    // Only the source's root origin is added; nothing is scaled.
    const Rect anchor{root.minX() + local.minX(), root.minY() + local.minY(), local.width(), local.height()};

    const double left = bounds.minX() + kScreenMargin, right = bounds.maxX() - kScreenMargin;
    // The top edge adds `topInset`, so no placement counts as fitting if it reaches under the
    // status bar.
    const double top = bounds.minY() + topInset + kScreenMargin, bottom = bounds.maxY() - kScreenMargin;
    // Example: in a 390-wide window, left is 10 and right is 380. A 300-wide popover under an
    // anchor at midX 350 starts at 200, and min(200, 80) slides it to 80.
    const double x = within(anchor.midX() - content.width / 2, content.width, left, right);
    const double y = within(anchor.midY() - content.height / 2, content.height, top, bottom);
    struct Placement {
        PopoverArrowDirection arrow;
        Rect frame;
    };
    const Placement placements[] = {
        {arrowUp, {x, anchor.maxY() + kArrowLength, content.width, content.height}},
        {arrowDown, {x, anchor.minY() - kArrowLength - content.height, content.width, content.height}},
        {arrowLeft, {anchor.maxX() + kArrowLength, y, content.width, content.height}},
        {arrowRight, {anchor.minX() - kArrowLength - content.width, y, content.width, content.height}},
    };
    const Placement* chosen = nullptr;
    for (const auto& p : placements) {
        // Skips directions whose bit is not set in the permitted mask.
        if (!(permittedArrowDirections & p.arrow)) continue;
        if (!chosen) chosen = &p;
        const Rect& f = p.frame;
        // The first permitted placement that lies wholly inside the margins wins, in the order up,
        // down, left, right.
        if (f.minX() >= left && f.maxX() <= right && f.minY() >= top && f.maxY() <= bottom) return f;
    }
    // When nothing fits, the first permitted placement is used; when no known bit is permitted,
    // the arrow-up frame is used.
    return chosen ? chosen->frame : placements[0].frame;
}

}  // namespace ui
