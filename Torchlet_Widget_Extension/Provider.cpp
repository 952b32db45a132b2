/*
 * Builds every timeline entry the same way. The configuration is paired with the current clock
 * reading and with its background, mapped once here so the views need not map it again.
 */
#include "Provider.h"

#include "WidgetBackgroundColor.h"

#include "foundation/Process.h"

namespace torchlet_widget_extension {
namespace {

// Times come from the process's system clock.
foundation::Nanos now() { return foundation::Process::current().system().clock.now(); }

SimpleEntry entryFor(std::shared_ptr<shared::ConfigurationIntent> configuration) {
    // The configuration must not be null. Its colour is read before the pointer moves into the
    // entry.
    const BackgroundColor background = widgetBackgroundColor(*configuration);
    return SimpleEntry{now(), std::move(configuration), background};
}

}  // namespace

SimpleEntry Provider::placeholder(const widgets::TimelineProviderContext&) const {
    return entryFor(std::make_shared<shared::ConfigurationIntent>());
}

void Provider::getSnapshot(std::shared_ptr<shared::ConfigurationIntent> configuration, const widgets::TimelineProviderContext&,
                           std::move_only_function<void(SimpleEntry)> completion) const {
    completion(entryFor(std::move(configuration)));
}

void Provider::getTimeline(std::shared_ptr<shared::ConfigurationIntent> configuration, const widgets::TimelineProviderContext&,
                           std::move_only_function<void(widgets::Timeline<SimpleEntry>)> completion) const {
    // A timeline of one entry with an at-end policy, so the system asks again once this entry has
    // passed.
    completion(widgets::Timeline<SimpleEntry>{{entryFor(std::move(configuration))}, widgets::TimelineReloadPolicy::atEnd()});
}

}  // namespace torchlet_widget_extension
