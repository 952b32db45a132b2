#pragma once
#include "ui/Object.h"

#include <memory>

namespace ui {

class View;

// Which edge, centre or size of its view a constraint places. `none` is kept but never applied (a spacing
// the layout of the file already holds).
enum class LayoutAttribute { top, bottom, leading, trailing, centerX, width, height, none };

// A constraint whose constant the code drives. A layout pass sets the view's edge or size from it,
// against the superview's bounds: the constant plus a fixed base (a margin below content of that
// height, say) plus, with `addsTopSafeArea`, the key window's top safe-area inset.
class LayoutConstraint : public Object {
public:
    LayoutConstraint(std::weak_ptr<View> item, LayoutAttribute attribute, double constant, bool addsTopSafeArea = false)
        : item_(std::move(item)), attribute_(attribute), constant_(constant), safeArea_(addsTopSafeArea) {}

    double constant() const { return constant_; }
    // A change asks for a layout pass at the end of the run loop's turn, as on the phone.
    void setConstant(double c);
    bool isActive() const { return active_; }
    void setActive(bool a);
    std::shared_ptr<View> item() const { return item_.lock(); }
    LayoutAttribute attribute() const { return attribute_; }
    bool addsTopSafeArea() const { return safeArea_; }
    double base() const { return base_; }
    void setBase(double b) { base_ = b; }

    // Sets the item's frame from the constant (nothing when inactive or the item is gone).
    void apply() const;

private:
    std::weak_ptr<View> item_;
    LayoutAttribute attribute_;
    double constant_;
    bool safeArea_;
    double base_ = 0;
    bool active_ = true;
};

}  // namespace ui
