/*
 * Declares the configurable widget: its kind, the families this system supports, and a
 * configuration that pairs Provider with an entry view for each entry.
 */
#include "Torchlet_Widget.h"

#include "Provider.h"
#include "Torchlet_WidgetEntryView.h"

#include "foundation/Bundle.h"

namespace torchlet_widget_extension {
namespace {

std::vector<widgets::WidgetFamily> familiesOfThisSystem() {
    using widgets::WidgetFamily;
    // The lock-screen circle family needs system 16 or later.
    if (widgets::systemAtLeast(16))
        return {WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::accessoryCircular};
    return {WidgetFamily::systemSmall, WidgetFamily::systemMedium};
}

}  // namespace

Torchlet_Widget::Torchlet_Widget() : kind("Torchlet_Widget"), supportedFamilies(familiesOfThisSystem()) {}

widgets::WidgetConfiguration Torchlet_Widget::body() const {
    const auto& bundle = foundation::Bundle::main();
    // Each timeline entry gets a new Torchlet_WidgetEntryView, which maps its configuration in its
    // constructor.
    return widgets::IntentConfiguration::make(
               kind, Provider(), [](const SimpleEntry& entry) { return widgets::View(Torchlet_WidgetEntryView(entry)); })
        .configurationDisplayName(bundle.localizedString("widgetDisplayName", "", ""))
        .description(bundle.localizedString("widgetDescription", "", ""))
        .supportedFamilies(supportedFamilies);
}

}  // namespace torchlet_widget_extension
