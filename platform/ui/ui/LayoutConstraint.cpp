/*
 * Implements the driven constraint: setters note the change and ask the item's view for layout,
 * and apply later moves one edge, centre or size of the view. Every view is held weakly, so a gone
 * item or anchor makes apply do nothing.
 */
#include "ui/LayoutConstraint.h"

#include "ui/UIProfile.h"
#include "ui/View.h"

#include "foundation/Process.h"

namespace ui {

namespace {
// Zero when no process is current, so apply still works outside one.
double topInset() { return foundation::Process::currentOrNull() ? UIProfile::current().topSafeAreaInset : 0; }
}  // namespace

void LayoutConstraint::setConstant(double c) {
    // An unchanged value returns early and requests no layout.
    if (c == constant_) return;
    constant_ = c;
    if (auto view = item_.lock()) view->setNeedsLayout();
}

void LayoutConstraint::setActive(bool a) {
    if (a == active_) return;
    active_ = a;
    if (auto view = item_.lock()) view->setNeedsLayout();
}

bool LayoutConstraint::apply() const {
    auto view = item_.lock();
    if (!active_ || !view || attribute_ == LayoutAttribute::none) return false;
    Rect f = view->frame();
    const View* superview = view->superview();
    // What the edges and centres are measured against, in the superview's coordinates: its bounds, or
    // the anchor's frame, whose facing edge counts.
    Rect outer = superview ? superview->bounds() : Rect{};
    if (anchored_) {
        auto anchor = anchor_.lock();
        if (!anchor || !superview) return false;
        const Rect a = anchor->frameInRoot(), s = superview->frameInRoot();
        // The anchor's root frame minus the superview's root origin puts the anchor in the
        // superview's coordinates.
        outer = {a.origin.x - s.origin.x, a.origin.y - s.origin.y, a.size.width, a.size.height};
    }
    const double value = constant_ + base_ + (safeArea_ ? topInset() : 0);
    switch (attribute_) {
        // Anchored, the top sits below the anchor's bottom: anchor maxY 100 and value 8 give y =
        // 108.
        case LayoutAttribute::top: f.origin.y = (anchored_ ? outer.maxY() : outer.minY()) + value; break;
        // Unanchored: superview height 500, view height 40 and value 20 give y = 440.
        case LayoutAttribute::bottom: f.origin.y = (anchored_ ? outer.minY() : outer.maxY()) - f.size.height - value; break;
        case LayoutAttribute::leading: f.origin.x = (anchored_ ? outer.maxX() : outer.minX()) + value; break;
        case LayoutAttribute::trailing: f.origin.x = (anchored_ ? outer.minX() : outer.maxX()) - f.size.width - value; break;
        case LayoutAttribute::centerX: f.origin.x = outer.midX() - f.size.width / 2 + value; break;
        case LayoutAttribute::centerY: f.origin.y = outer.midY() - f.size.height / 2 + value; break;
        case LayoutAttribute::width: f.size.width = value; break;
        case LayoutAttribute::height: f.size.height = value; break;
        case LayoutAttribute::none: return false;
    }
    // Returns true only when the frame actually moved, so callers can tell whether anything
    // changed.
    if (f == view->frame()) return false;
    view->setFrame(f);
    return true;
}

}  // namespace ui
