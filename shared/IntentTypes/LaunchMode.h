#pragma once
#include "intents/IntentObject.h"

#include <optional>
#include <string>

namespace shared {

// One launch mode a widget can be configured with: the identifier is a launch-mode identifier, the
// display string the mode's name. The base's initialisers make one too.
class LaunchMode : public intents::IntentObject {
public:
    using IntentObject::IntentObject;
    LaunchMode() = default;

    static bool supportsSecureCoding() { return true; }
    LaunchMode(std::optional<std::string> identifier, std::string displayString, std::optional<std::string> pronunciationHint);
    bool initWithCoder(const intents::Decoder& coder) override;
};

}  // namespace shared
