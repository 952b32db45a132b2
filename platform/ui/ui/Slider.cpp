/*
 * Keeps the value inside the range on every set and every range change. The state is described
 * with three decimals, or as hidden.
 */
#include "ui/Slider.h"

#include <algorithm>
#include <cstdio>

namespace ui {

void Slider::setValue(float v, bool animated) {
    (void)animated;
    value_ = std::clamp(v, min_, max_);
}

void Slider::setRange(float minimum, float maximum) {
    min_ = minimum;
    max_ = maximum;
    // For example, a value of 0.8 becomes 0.5 after setRange(0, 0.5).
    value_ = std::clamp(value_, min_, max_);
}

std::string Slider::describeState() const {
    if (!isShown()) return "hidden";
    char buf[32];
    // For example, 0.25 is written as "0.250".
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(value_));
    return buf;
}

}  // namespace ui
