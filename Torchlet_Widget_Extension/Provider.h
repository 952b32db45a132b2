#pragma once
#include "SimpleEntry.h"

#include "widgets/Timeline.h"

namespace torchlet_widget_extension {

// The widget's timeline provider: wraps the configuration it is handed into one entry, dated now. It keeps
// no state, reads nothing of the context and answers before it returns.
class Provider : public widgets::IntentTimelineProvider<SimpleEntry, shared::ConfigurationIntent> {
public:
    // An empty configuration, whatever the user chose: the system background.
    SimpleEntry placeholder(const widgets::TimelineProviderContext& context) const override;
    void getSnapshot(std::shared_ptr<shared::ConfigurationIntent> configuration, const widgets::TimelineProviderContext& context,
                     std::move_only_function<void(SimpleEntry)> completion) const override;
    // The snapshot's entry alone, reloaded at its end.
    void getTimeline(std::shared_ptr<shared::ConfigurationIntent> configuration, const widgets::TimelineProviderContext& context,
                     std::move_only_function<void(widgets::Timeline<SimpleEntry>)> completion) const override;
};

}  // namespace torchlet_widget_extension
