#pragma once
#include "IntentTypes/ConfigurationIntent.h"
#include "IntentTypes/ConfigurationIntentResponse.h"
#include "IntentTypes/LaunchMode.h"

#include "intents/HandlerForms.h"
#include "intents/ObjectCollection.h"

#include "ui/Error.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace shared {

// What the system asks the handler of a configuration while the user edits it. The first three methods
// come in a callback form and an asynchronous form: an adopter supplies one, the other answers through it.
// The rest are optional; left alone they answer nothing. The system never asks to resolve a parameter.
class ConfigurationIntentHandling {
public:
    using LaunchModes = std::vector<std::shared_ptr<LaunchMode>>;
    using OptionsCollection = std::shared_ptr<intents::ObjectCollection>;  // of launch modes
    using OptionsCompletion = std::function<void(OptionsCollection, std::optional<ui::Error>)>;
    using ResponseCompletion = std::function<void(std::shared_ptr<ConfigurationIntentResponse>)>;
    using LaunchModesCompletion = std::function<void(std::optional<LaunchModes>, std::optional<ui::Error>)>;

    virtual ~ConfigurationIntentHandling() = default;

    // Required.
    virtual void provideLaunchModesOptionsCollection(const ConfigurationIntent& configuration, OptionsCompletion completion);
    virtual intents::Async<OptionsCollection> provideLaunchModesOptionsCollection(const ConfigurationIntent& configuration);

    virtual void confirmConfiguration(const ConfigurationIntent& configuration, ResponseCompletion completion);
    virtual intents::Async<std::shared_ptr<ConfigurationIntentResponse>> confirmConfiguration(
        const ConfigurationIntent& configuration);
    virtual void handleConfiguration(const ConfigurationIntent& configuration, ResponseCompletion completion);
    virtual intents::Async<std::shared_ptr<ConfigurationIntentResponse>> handleConfiguration(
        const ConfigurationIntent& configuration);
    virtual std::optional<LaunchModes> defaultLaunchModes(const ConfigurationIntent& configuration);
    // The flat form of the options request: one plain list instead of sections.
    virtual void provideLaunchModesOptions(const ConfigurationIntent& configuration, LaunchModesCompletion completion);
};

}  // namespace shared
