#pragma once
#include "widgets/View.h"

#include <string_view>

namespace torchlet_widget_extension {

// The big round button of the first launch mode: a gradient circle with a faint ring and the power icon,
// with a notch the badge's size cut from its bottom-leading corner when labels show.
struct BigPowerButton {
    static constexpr std::string_view viewName = "BigPowerButton";

    bool showLabels;
    double smallCircleSize;  // the notch's diameter
    widgets::Color foregroundThemeColor;
    widgets::Gradient buttonGradient;

    widgets::View body() const;
};

}  // namespace torchlet_widget_extension
