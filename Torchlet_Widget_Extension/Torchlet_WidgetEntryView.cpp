/*
 * Turns one timeline entry into the widget's view. The constructor uses the helpers here to derive
 * the foreground scheme, the label setting and the launch modes from the entry. body then picks
 * the lock-screen circle or the home-screen view by family. It adds the background that suits the
 * system version: a container background from 17, or a stacked background with padded content
 * before that. Both background helpers use gradientOf, so the gradient cases match in both.
 */
#include "Torchlet_WidgetEntryView.h"

#include "AccessoryCircularWidgetView.h"
#include "HomeScreenWidgetView.h"

#include <algorithm>

namespace torchlet_widget_extension {

using namespace widgets;

namespace {

// Shared by the notch, the badge and the small icons.
constexpr double kCircleSize = 38;
// Inset used only before system 17, when the background is laid behind the content instead of
// being a container background.
constexpr double kStackedPadding = 20;

foregroundColor foregroundFor(BackgroundColor background) {
    switch (background) {
        // Only white gets dark content; black and every gradient get light content.
        case BackgroundColor::system: return foregroundColor::auto_;
        case BackgroundColor::white: return foregroundColor::dark;
        default: return foregroundColor::light;
    }
}

bool labelsAndBadgesFor(const shared::ConfigurationIntent& configuration) {
    const intents::Number simpleLook = configuration.simpleLook();
    // A missing value or zero means labels and badges show; any nonzero number turns them off.
    const bool simple = simpleLook && simpleLook->doubleValue().value_or(0) != 0;
    return !simple;
}

std::vector<shared::WidgetLaunchMode> launchModesFor(const shared::ConfigurationIntent& configuration) {
    auto configured = configuration.launchModes();
    // With no configured list at all, the shared defaults are used.
    if (!configured) return shared::defaultModes();
    const auto table = shared::allModes();
    std::vector<shared::WidgetLaunchMode> modes;
    modes.reserve(configured->size());
    for (const auto& launchMode : *configured) {
        const auto& id = launchMode ? launchMode->identifier() : std::nullopt;
        // Each configured entry yields exactly one mode, in order, and duplicates are kept. A null
        // entry or an unknown or missing identifier becomes the open-app mode. Example: a known
        // identifier followed by an unknown one gives that mode, then open-app.
        auto match = id ? std::find_if(table.begin(), table.end(), [&](const auto& m) { return m.id == *id; }) : table.end();
        modes.push_back(match != table.end() ? *match : shared::openAppMode());
    }
    return modes;
}

LinearGradient vertical(Color top, Color bottom) {
    return {{{std::move(top), std::move(bottom)}}, UnitPoint::top, UnitPoint::bottom};
}

LinearGradient gradientOf(BackgroundColor background) {
    switch (background) {
        case BackgroundColor::gradientPurple:
            return vertical(Color::named("gradientPurpleTop"), Color::named("gradientPurpleBottom"));
        case BackgroundColor::gradientYellow:
            return vertical(Color::named("gradientYellowTop"), Color::named("gradientYellowBottom"));
        case BackgroundColor::gradientBlue: return vertical(Color::named("gradientBlueTop"), Color::named("gradientBlueBottom"));
        // Covers gradientBlack: black at the top to a 15% grey at the bottom.
        default: return vertical(Color::black(), Color::grey(0.15));
    }
}

}  // namespace

// Members initialise in declaration order, so entry is set before the later fields read
// this->entry. Its configuration must not be null.
Torchlet_WidgetEntryView::Torchlet_WidgetEntryView(SimpleEntry entry)
    : entry(std::move(entry)),
      foregroundColor(foregroundFor(this->entry.backgroundColor)),
      showLabelsAndBadges(labelsAndBadgesFor(*this->entry.configuration)),
      selectedLaunchModes(launchModesFor(*this->entry.configuration)) {}

View Torchlet_WidgetEntryView::body() const {
    if (widgetFamily() == WidgetFamily::accessoryCircular) {
        // Before system 16 the circle family is not offered, so nothing is drawn.
        if (!systemAtLeast(16)) return View();
        View circle = AccessoryCircularWidgetView{showLabelsAndBadges, selectedLaunchModes};
        if (!systemAtLeast(17)) return circle;
        return circle.containerBackground(ContainerBackgroundPlacement::widget, Alignment::center, Color::black());
    }
    View home = HomeScreenWidgetView(foregroundColor, showLabelsAndBadges, selectedLaunchModes, kCircleSize);
    if (systemAtLeast(17))
        return home.widgetAccentable(true).containerBackground(ContainerBackgroundPlacement::widget, Alignment::center,
                                                               containerBackgroundView());
    // Before system 17 the background is a layer inside the view itself.
    return ZStack(Alignment::center, {stackedBackgroundView(), home.padding(EdgeSet::all, kStackedPadding)});
}

View Torchlet_WidgetEntryView::containerBackgroundView() const {
    const bool dark = colorScheme() == ColorScheme::dark;
    switch (entry.backgroundColor) {
        case BackgroundColor::system: return Color::systemBackground();
        case BackgroundColor::black: return Color::black();
        case BackgroundColor::white: return Color::white().opacity(dark ? 0.9 : 1);
        case BackgroundColor::gradientPurple:
        case BackgroundColor::gradientBlue: return View(gradientOf(entry.backgroundColor)).opacity(dark ? 0.75 : 1);
        case BackgroundColor::gradientYellow: return View(gradientOf(entry.backgroundColor)).opacity(dark ? 0.85 : 1);
        case BackgroundColor::gradientBlack: return gradientOf(entry.backgroundColor);
    }
    return Color::systemBackground();
}

View Torchlet_WidgetEntryView::stackedBackgroundView() const {
    switch (entry.backgroundColor) {
        case BackgroundColor::system: return Color::systemBackground();
        case BackgroundColor::black: return Color::black();
        case BackgroundColor::white: return Color::white();
        default: return gradientOf(entry.backgroundColor);
    }
}

}  // namespace torchlet_widget_extension
