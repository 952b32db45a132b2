#pragma once
#include "ForegroundColor.h"
#include "SimpleEntry.h"

#include "LaunchModes/WidgetLaunchMode.h"

#include "widgets/Environment.h"
#include "widgets/View.h"

#include <string_view>
#include <vector>

namespace torchlet_widget_extension {

// What the widget shows for one timeline entry. The configuration is turned, once, at creation, into the
// foreground scheme, whether labels and badges show, and the launch modes; the family and the appearance
// are read from the environment each time the content is built, so one value can be drawn in any of them.
struct Torchlet_WidgetEntryView {
    static constexpr std::string_view viewName = "Torchlet_WidgetEntryView";

    explicit Torchlet_WidgetEntryView(SimpleEntry entry);

    const SimpleEntry entry;
    const widgets::Environment<widgets::WidgetFamily> _widgetFamily{&widgets::EnvironmentValues::widgetFamily};
    const widgets::Environment<widgets::ColorScheme> _colorScheme{&widgets::EnvironmentValues::colorScheme};
    const ::torchlet_widget_extension::foregroundColor foregroundColor;
    const bool showLabelsAndBadges;
    // In configuration order; an empty configured list stays empty.
    const std::vector<shared::WidgetLaunchMode> selectedLaunchModes;

    widgets::View body() const;
    // The background from system 17 on, behind the whole widget; dims in the dark appearance.
    widgets::View containerBackgroundView() const;
    // The background before system 17, laid behind the padded content; the same in both appearances.
    widgets::View stackedBackgroundView() const;

private:
    widgets::WidgetFamily widgetFamily() const { return _widgetFamily.wrappedValue(); }
    widgets::ColorScheme colorScheme() const { return _colorScheme.wrappedValue(); }
};

}  // namespace torchlet_widget_extension
