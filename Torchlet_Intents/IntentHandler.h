#pragma once
#include "IntentTypes/ConfigurationIntentHandling.h"

#include "intents/Extension.h"

#include <memory>
#include <optional>

namespace torchlet_intents {

// The Intents extension's principal object and the handler of every intent it is asked about: it
// offers the launch modes a widget can be configured with, and the three a new widget starts with.
// Neither depends on the configuration being edited.
class IntentHandler : public intents::Extension, public shared::ConfigurationIntentHandling {
public:
    IntentHandler() = default;

    std::shared_ptr<ui::Object> handlerForIntent(const intents::Intent& intent) override;
    using ConfigurationIntentHandling::provideLaunchModesOptionsCollection;
    void provideLaunchModesOptionsCollection(const shared::ConfigurationIntent& configuration,
                                             OptionsCompletion completion) override;
    std::optional<LaunchModes> defaultLaunchModes(const shared::ConfigurationIntent& configuration) override;
};

}  // namespace torchlet_intents
