#pragma once
#include "widgets/Family.h"

#include "foundation/Process.h"
#include "foundation/Time.h"

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace widgets {

// What the framework tells a provider about the widget it asks for.
struct TimelineProviderContext {
    WidgetFamily family = WidgetFamily::systemSmall;
    ui::Size displaySize;
    bool isPreview = false;
};

// When the system asks for the next timeline.
class TimelineReloadPolicy {
public:
    enum class Kind { atEnd, after, never };
    // Once the last entry's date has passed, at a time the system chooses.
    static TimelineReloadPolicy atEnd() { return TimelineReloadPolicy(Kind::atEnd, 0); }
    static TimelineReloadPolicy after(foundation::Nanos date) { return TimelineReloadPolicy(Kind::after, date); }
    static TimelineReloadPolicy never() { return TimelineReloadPolicy(Kind::never, 0); }

    Kind kind() const { return kind_; }
    foundation::Nanos date() const { return date_; }
    std::string description() const;  // "at end", "after 12.000", "never"
    bool operator==(const TimelineReloadPolicy&) const = default;

private:
    TimelineReloadPolicy(Kind kind, foundation::Nanos date) : kind_(kind), date_(date) {}
    Kind kind_;
    foundation::Nanos date_;
};

// How much an entry matters to the system's smart stacks, for how long.
struct TimelineEntryRelevance {
    double score = 0;
    foundation::Nanos duration = 0;
    bool operator==(const TimelineEntryRelevance&) const = default;
};

// What a widget shows at a date. An entry type has a `date`; it may have a `relevance()`.
template <class E>
concept TimelineEntry = std::copy_constructible<E> && requires(const E& e) {
    { e.date } -> std::convertible_to<foundation::Nanos>;
};

// The entry's relevance: its own when its type defines one, else the framework's default (none).
template <TimelineEntry E>
std::optional<TimelineEntryRelevance> relevanceOf(const E& entry) {
    if constexpr (requires { entry.relevance(); }) return entry.relevance();
    else return std::nullopt;
}

template <TimelineEntry Entry>
struct Timeline {
    std::vector<Entry> entries;
    TimelineReloadPolicy policy = TimelineReloadPolicy::atEnd();
};

// A configuration the system may offer ready-made where the user cannot edit one.
template <class Intent>
struct IntentRecommendation {
    std::shared_ptr<Intent> intent;
    std::string description;
};

// The widget's relevance across its configurations; the default knows none.
struct WidgetRelevance {
    std::vector<std::pair<std::string, double>> attributes;
};

// The provider of an intent-configured widget: a placeholder, a snapshot and a timeline for a configuration.
// The framework may call it on any thread. Recommendations and relevance have the framework's defaults.
template <TimelineEntry EntryType, class IntentType>
class IntentTimelineProvider {
public:
    using Entry = EntryType;
    using Intent = IntentType;

    virtual ~IntentTimelineProvider() = default;

    virtual Entry placeholder(const TimelineProviderContext& context) const = 0;
    virtual void getSnapshot(std::shared_ptr<Intent> configuration, const TimelineProviderContext& context,
                             std::move_only_function<void(Entry)> completion) const = 0;
    virtual void getTimeline(std::shared_ptr<Intent> configuration, const TimelineProviderContext& context,
                             std::move_only_function<void(Timeline<Entry>)> completion) const = 0;

    // None.
    virtual std::vector<IntentRecommendation<Intent>> recommendations() const { return {}; }
    // Answers later, on the main loop of the process that asks: no relevance.
    virtual void relevance(std::move_only_function<void(WidgetRelevance)> completion) const {
        foundation::Process::current().runLoop().dispatchAsync(
            [completion = std::move(completion)]() mutable { completion(WidgetRelevance{}); });
    }
};

}  // namespace widgets
