#pragma once
#include "ui/View.h"

#include <memory>

namespace ui {

class ViewController;

// What the system lays over the whole window under a popover: a tap anywhere outside the popover lands
// here, dismisses the popover and reaches nothing beneath it (no view passes touches through). It shows
// nothing.
class PopoverBackdrop : public View {
public:
    PopoverBackdrop(Rect bounds, const std::shared_ptr<ViewController>& popover);
};

}  // namespace ui
