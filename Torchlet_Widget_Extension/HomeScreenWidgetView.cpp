/*
 * Lays out the home-screen widget as a row: a big power button linked to the first mode and, on
 * the medium family, a column of two small buttons for the second and third modes. Colours come
 * from the foreground scheme through themeColor and buttonGradient. mode() fills in any missing
 * modes, so the layout never depends on how long the list is.
 */
#include "HomeScreenWidgetView.h"

#include "BigPowerButton.h"
#include "SmallCircleButton.h"
#include "SmallCircleIcon.h"

namespace torchlet_widget_extension {

using namespace widgets;

HomeScreenWidgetView::HomeScreenWidgetView(::torchlet_widget_extension::foregroundColor foreground, bool showLabels,
                                           std::vector<shared::WidgetLaunchMode> launchModes, double circleSize)
    : foreground(foreground), showLabels(showLabels), launchModes(std::move(launchModes)), circleSize(circleSize) {}

Color HomeScreenWidgetView::themeColor() const {
    switch (foreground) {
        case foregroundColor::auto_: return Color::label();
        case foregroundColor::light: return Color::white();
        case foregroundColor::dark: return Color::black();
    }
    // Reached only for a value outside the three cases.
    return Color::label();
}

Gradient HomeScreenWidgetView::buttonGradient() const {
    switch (foreground) {
        // Automatic and dark fade from 20% at the top to nothing at the bottom; light brightens
        // from 10% to 20%.
        case foregroundColor::auto_: return {{Color::label().opacity(0.2), Color::label().opacity(0.0)}};
        case foregroundColor::light: return {{Color::white().opacity(0.1), Color::white().opacity(0.2)}};
        case foregroundColor::dark: return {{Color::black().opacity(0.2), Color::black().opacity(0.0)}};
    }
    return {};
}

shared::WidgetLaunchMode HomeScreenWidgetView::mode(std::size_t index) const {
    // Example: with one mode in the list, mode(1) and mode(2) both give the open-app mode.
    return index < launchModes.size() ? launchModes[index] : shared::openAppMode();
}

View HomeScreenWidgetView::body() const {
    const Color theme = themeColor();
    const auto first = mode(0);
    ViewList button{BigPowerButton{showLabels, circleSize, theme, buttonGradient()}};
    // The badge sits in the bottom-leading corner, where BigPowerButton cuts its notch using the
    // same circleSize.
    if (showLabels) button.push_back(SmallCircleIcon{circleSize, first.imageName, theme});
    ViewList row{Link(first.launchURL, ZStack(Alignment::bottomLeading, std::move(button)))};
    if (widgetFamily.wrappedValue() == WidgetFamily::systemMedium) {
        ViewList column;
        for (std::size_t i : {1, 2}) {
            const auto m = mode(i);
            column.push_back(Link(m.launchURL, SmallCircleButton{circleSize, showLabels, m.name, m.imageName, theme}));
        }
        row.push_back(VStack(HorizontalAlignment::leading, 20, std::move(column))
                          .frame({.maxWidth = infinity, .alignment = Alignment::leading}));
    }
    // The widget URL covers taps outside the links and opens the first mode.
    return HStack(VerticalAlignment::center, 16, std::move(row))
        .frame({.maxWidth = infinity, .alignment = Alignment::center})
        .widgetURL(first.launchURL);
}

}  // namespace torchlet_widget_extension
