#include "ui/LayoutConstraint.h"

#include "ui/UIProfile.h"
#include "ui/View.h"

#include "foundation/Process.h"

namespace ui {

namespace {
double topInset() {
    return foundation::Process::currentOrNull() ? UIProfile::current().topSafeAreaInset : 0;
}
}  // namespace

void LayoutConstraint::setConstant(double c) {
    if (c == constant_) return;
    constant_ = c;
    if (auto view = item_.lock()) view->setNeedsLayout();
}

void LayoutConstraint::setActive(bool a) {
    if (a == active_) return;
    active_ = a;
    if (auto view = item_.lock()) view->setNeedsLayout();
}

void LayoutConstraint::apply() const {
    auto view = item_.lock();
    if (!active_ || !view || attribute_ == LayoutAttribute::none) return;
    Rect f = view->frame();
    const Size outer = view->superview() ? view->superview()->bounds().size : Size{};
    const double value = constant_ + base_ + (safeArea_ ? topInset() : 0);
    switch (attribute_) {
        case LayoutAttribute::top: f.origin.y = value; break;
        case LayoutAttribute::bottom: f.origin.y = outer.height - f.size.height - value; break;
        case LayoutAttribute::leading: f.origin.x = value; break;
        case LayoutAttribute::trailing: f.origin.x = outer.width - f.size.width - value; break;
        case LayoutAttribute::centerX: f.origin.x = (outer.width - f.size.width) / 2 + value; break;
        case LayoutAttribute::width: f.size.width = value; break;
        case LayoutAttribute::height: f.size.height = value; break;
        case LayoutAttribute::none: return;
    }
    if (!(f == view->frame())) view->setFrame(f);
}

}  // namespace ui
