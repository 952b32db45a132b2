/*
 * Describes a switch as hidden, on or off.
 */
#include "ui/Switch.h"

namespace ui {

std::string Switch::describeState() const {
    if (!isShown()) return "hidden";
    return on_ ? "on" : "off";
}

}  // namespace ui
