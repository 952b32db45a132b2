#pragma once
#include "ForegroundColor.h"

#include "LaunchModes/WidgetLaunchMode.h"

#include "widgets/Environment.h"
#include "widgets/View.h"

#include <string_view>
#include <vector>

namespace torchlet_widget_extension {

// The home-screen widget: the big button of the first launch mode, and on the medium widget a column with
// the second and third. Where the list holds fewer modes than the family shows, the missing buttons open
// the app, as an unmatched identifier does.
struct HomeScreenWidgetView {
    static constexpr std::string_view viewName = "HomeScreenWidgetView";

    HomeScreenWidgetView(::torchlet_widget_extension::foregroundColor foreground, bool showLabels,
                         std::vector<shared::WidgetLaunchMode> launchModes, double circleSize);

    widgets::Environment<widgets::WidgetFamily> widgetFamily{&widgets::EnvironmentValues::widgetFamily};
    ::torchlet_widget_extension::foregroundColor foreground;
    bool showLabels;
    std::vector<shared::WidgetLaunchMode> launchModes;
    double circleSize;

    widgets::View body() const;
    // The theme table: the button and text colour, and the big button's gradient from top to bottom.
    widgets::Color themeColor() const;
    widgets::Gradient buttonGradient() const;

private:
    shared::WidgetLaunchMode mode(std::size_t index) const;
};

}  // namespace torchlet_widget_extension
