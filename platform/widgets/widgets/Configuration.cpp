#include "widgets/Configuration.h"

namespace widgets {
namespace {

std::optional<std::string> refusal(const std::shared_ptr<intents::Intent>& configuration, const std::string& intentClass) {
    if (!configuration) return "no configuration was given";
    const auto& given = configuration->intentDescription().intentClass;
    if (given != intentClass) return "the widget takes " + intentClass + " as its configuration, not " + given;
    return std::nullopt;
}

}  // namespace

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

std::expected<AnyEntry, std::string> IntentConfiguration::snapshot(std::shared_ptr<intents::Intent> configuration,
                                                                   const TimelineProviderContext& context) const {
    if (auto why = refusal(configuration, intentClass_)) return std::unexpected(*why);
    auto answer = model_->snapshot(configuration, context);
    if (!answer) return std::unexpected("the provider of " + kind_ + " gave no snapshot");
    return std::move(*answer);
}

std::expected<AnyTimeline, std::string> IntentConfiguration::timeline(std::shared_ptr<intents::Intent> configuration,
                                                                      const TimelineProviderContext& context) const {
    if (auto why = refusal(configuration, intentClass_)) return std::unexpected(*why);
    auto answer = model_->timeline(configuration, context);
    if (!answer) return std::unexpected("the provider of " + kind_ + " gave no timeline");
    return std::move(*answer);
}

StaticControlConfiguration::StaticControlConfiguration(std::string kind, ControlWidgetButton content)
    : kind_(std::move(kind)), content_(std::move(content)) {}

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
