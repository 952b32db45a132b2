#pragma once
#include "ui/Control.h"

namespace ui {

class Switch : public Control {
public:
    using Control::Control;

    bool isOn() const { return on_; }
    // Setting it from code sends no action, as on the phone.
    void setOn(bool on, bool animated = false) {
        (void)animated;
        on_ = on;
    }

    std::string describeState() const override;

private:
    bool on_ = false;
};

}  // namespace ui
