/*
 * Implements the app's form of the intent types: the same parameter description minus the launch
 * modes' options and default hooks, setters that copy what they store, and registration under the
 * same plain names. The keys are spelled inline here, so they must match the description's names
 * exactly.
 */
#include "IntentTypesForApp/IntentTypesForApp.h"

#include "intents/Runtime.h"

namespace shared::for_app {

const intents::IntentDescription& ConfigurationIntent::description() {
    using Type = intents::ParameterDescription::Type;
    // Unlike the extensions' description, the launch modes have no provideOptions or
    // provideDefault here. The colour range still ends at gradient black, 7.
    static const intents::IntentDescription described{
        "ConfigurationIntent",
        {
            {.name = "launchModes",
             .type = Type::objects,
             .objectClass = "LaunchMode",
             .maximumCountPerFamily = {{"systemSmall", 1}, {"systemMedium", 3}, {"accessoryCircular", 1}}},
            {.name = "backgroundColor",
             .type = Type::enumeration,
             .minimum = 0,
             .maximum = BackgroundColorsGradientBlack,
             .defaultValue = 1},
            {.name = "simpleLook", .type = Type::boolean, .defaultValue = 0},
        }};
    return described;
}

void ConfigurationIntent::setSimpleLook(const intents::Number& value) {
    // Stores a new shared copy of the number's value, so later changes through the caller's object
    // do not reach the intent.
    if (value) setParameterValue("simpleLook", std::make_shared<const foundation::Value>(*value));
    else setParameterValue("simpleLook", std::nullopt);
}

std::optional<ConfigurationIntent::LaunchModes> ConfigurationIntent::launchModes() const {
    auto objects = objectsValue("launchModes");
    if (!objects) return std::nullopt;
    LaunchModes modes;
    for (auto& object : *objects) modes.push_back(std::dynamic_pointer_cast<LaunchMode>(object));
    return modes;
}

void ConfigurationIntent::setLaunchModes(std::optional<LaunchModes> value) {
    if (value) setParameterValue("launchModes", intents::ObjectList(value->begin(), value->end()));
    else setParameterValue("launchModes", std::nullopt);
}

ConfigurationIntentResponse::ConfigurationIntentResponse(ConfigurationIntentResponseCode code,
                                                         std::shared_ptr<ui::UserActivity> userActivity) {
    _code = code;
    setUserActivity(std::move(userActivity));
}

void registerIntentTypes(intents::Runtime& runtime) {
    runtime.registerClass<ConfigurationIntent>("ConfigurationIntent");
    runtime.registerClass<ConfigurationIntentResponse>("ConfigurationIntentResponse");
    runtime.registerClass<LaunchMode>("LaunchMode");
}

}  // namespace shared::for_app
