#pragma once
#include "IntentTypes/BackgroundColors.h"
#include "IntentTypes/LaunchMode.h"

#include "intents/Intent.h"

#include <memory>
#include <optional>
#include <vector>

namespace shared {

// A placed widget's configuration. Its three parameters keep their values in the intent base, under
// the property names; a fresh one has none of them.
class ConfigurationIntent : public intents::Intent {
public:
    using LaunchModes = std::vector<std::shared_ptr<LaunchMode>>;

    ConfigurationIntent() = default;
    bool initWithCoder(const intents::Decoder& coder) override;

    // The parameters as the intent definition declares them.
    static const intents::IntentDescription& description();
    const intents::IntentDescription& intentDescription() const override { return description(); }

    // 0 when never set (also for a raw value outside the enumeration, which only the base's generic
    // setter could have stored).
    BackgroundColors backgroundColor() const;
    void setBackgroundColor(BackgroundColors value);
    // A number object read as a boolean; the intent holds the object it is given.
    intents::Number simpleLook() const;
    void setSimpleLook(intents::Number value);
    // The list is copied on assignment; its launch modes are shared.
    std::optional<LaunchModes> launchModes() const;
    void setLaunchModes(std::optional<LaunchModes> value);
};

}  // namespace shared
