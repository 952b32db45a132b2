/*
 * Builds widget configurations as values: each setter returns a changed copy that shares the same
 * model. snapshot and timeline check the configuration intent's class before calling the
 * type-erased provider. They turn an empty answer, which means the provider did not call back
 * before returning, into a failure with a reason.
 */
#include "widgets/Configuration.h"

namespace widgets {
namespace {

// Example refusal: "the widget takes X as its configuration, not Y".
[[nodiscard]] foundation::Expected<> accepted(const std::shared_ptr<intents::Intent>& configuration,
                                              const std::string& intentClass) {
    if (!configuration) return foundation::fail("no configuration was given");
    const auto& given = configuration->intentDescription().intentClass;
    if (given != intentClass) return foundation::fail("the widget takes " + intentClass + " as its configuration, not " + given);
    return {};
}

}  // namespace

// The original is unchanged; the copy shares model_ with it.
IntentConfiguration IntentConfiguration::configurationDisplayName(std::string text) const {
    IntentConfiguration c = *this;
    c.displayName_ = std::move(text);
    return c;
}

IntentConfiguration IntentConfiguration::description(std::string text) const {
    IntentConfiguration c = *this;
    c.description_ = std::move(text);
    return c;
}

IntentConfiguration IntentConfiguration::supportedFamilies(std::vector<WidgetFamily> families) const {
    IntentConfiguration c = *this;
    c.families_ = std::move(families);
    return c;
}

foundation::Expected<AnyEntry> IntentConfiguration::snapshot(std::shared_ptr<intents::Intent> configuration,
                                                             const TimelineProviderContext& context) const {
    // The class check comes first because the model casts the intent to the provider's type
    // without checking.
    if (auto ok = accepted(configuration, intentClass_); !ok) return std::unexpected(std::move(ok.error()));
    auto answer = model_->snapshot(configuration, context);
    // No answer means the provider's completion did not run before getSnapshot returned.
    if (!answer) return foundation::fail("the provider of " + kind_ + " gave no snapshot");
    return std::move(*answer);
}

foundation::Expected<AnyTimeline> IntentConfiguration::timeline(std::shared_ptr<intents::Intent> configuration,
                                                                const TimelineProviderContext& context) const {
    if (auto ok = accepted(configuration, intentClass_); !ok) return std::unexpected(std::move(ok.error()));
    auto answer = model_->timeline(configuration, context);
    if (!answer) return foundation::fail("the provider of " + kind_ + " gave no timeline");
    return std::move(*answer);
}

StaticControlConfiguration::StaticControlConfiguration(std::string kind, ControlWidgetButton content)
    : kind_(std::move(kind)), content_(std::move(content)) {}

// The static control's setters also return a changed copy.
StaticControlConfiguration StaticControlConfiguration::displayName(appintents::LocalizedStringResource text) const {
    StaticControlConfiguration c = *this;
    c.displayName_ = std::move(text);
    return c;
}

StaticControlConfiguration StaticControlConfiguration::description(appintents::LocalizedStringResource text) const {
    StaticControlConfiguration c = *this;
    c.description_ = std::move(text);
    return c;
}

}  // namespace widgets
