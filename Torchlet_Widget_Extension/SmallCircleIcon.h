#pragma once
#include "widgets/View.h"

#include <string>
#include <string_view>

namespace torchlet_widget_extension {

// A mode icon centred in a square, with a faint ring behind it: the big button's badge and the small
// buttons' icons.
struct SmallCircleIcon {
    static constexpr std::string_view viewName = "SmallCircleIcon";

    double size;
    std::string imageName;
    widgets::Color themeColor;

    widgets::View body() const;
};

}  // namespace torchlet_widget_extension
