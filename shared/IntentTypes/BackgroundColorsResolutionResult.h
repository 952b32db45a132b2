/*
 * Typed factories for resolving a background colour. Each unwraps the colour to its raw value and
 * passes it to the enum resolution base's generic factory, building the class named as Self.
 */
#pragma once
#include "IntentTypes/BackgroundColors.h"

#include "intents/ResolutionResult.h"

#include <memory>

namespace shared {

class BackgroundColorsResolutionResult : public intents::EnumResolutionResult {
public:
    // Through the class the factory is called for, with the raw value.
    template <class Self = BackgroundColorsResolutionResult>
    static std::shared_ptr<Self> successWithResolvedBackgroundColors(BackgroundColors resolvedValue) {
        // For example, BackgroundColors::black reaches the base as the raw value 2.
        return Self::template successWithResolvedValue<Self>(resolvedValue.rawValue());
    }
    template <class Self = BackgroundColorsResolutionResult>
    static std::shared_ptr<Self> confirmationRequiredWithBackgroundColorsToConfirm(BackgroundColors valueToConfirm) {
        return Self::template confirmationRequiredWithValueToConfirm<Self>(valueToConfirm.rawValue());
    }
};

}  // namespace shared
