#pragma once
#include "widgets/View.h"

#include <string>
#include <string_view>

namespace torchlet_widget_extension {

// A medium widget's small button: the mode's icon and, when labels show, its name.
struct SmallCircleButton {
    static constexpr std::string_view viewName = "SmallCircleButton";

    double circleSize;
    bool label;
    std::string labelString;
    std::string modeIconName;
    widgets::Color themeColor;

    widgets::View body() const;
};

}  // namespace torchlet_widget_extension
