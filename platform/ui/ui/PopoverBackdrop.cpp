/*
 * Builds the full-window layer behind a popover. Its one tap recogniser dismisses the popover's
 * controller with animation.
 */
#include "ui/PopoverBackdrop.h"

#include "ui/TapGestureRecognizer.h"
#include "ui/ViewController.h"

namespace ui {

PopoverBackdrop::PopoverBackdrop(Rect bounds, const std::shared_ptr<ViewController>& popover) : View(bounds) {
    auto tap = std::make_shared<TapGestureRecognizer>();
    tap->addTarget(std::weak_ptr<Object>(popover), "dismissPopover",
                   [](Object& target, Object*) { static_cast<ViewController&>(target).dismiss(true); });
    addGestureRecognizer(tap);
}

}  // namespace ui
