#pragma once
#include "LaunchModes/WidgetLaunchMode.h"

#include "widgets/View.h"

#include <string_view>
#include <vector>

namespace torchlet_widget_extension {

// The lock-screen circle: one button, the first launch mode's icon (the open-app entry's when the list is
// empty), on the system's backdrop when labels and badges show.
struct AccessoryCircularWidgetView {
    static constexpr std::string_view viewName = "AccessoryCircularWidgetView";

    bool showLabelsAndBadges;
    std::vector<shared::WidgetLaunchMode> selectedLaunchModes;

    widgets::View body() const;
};

}  // namespace torchlet_widget_extension
