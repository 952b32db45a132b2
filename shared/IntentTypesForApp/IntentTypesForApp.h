#pragma once
// The intent definition's types as the app compiles them: the same classes, names and bases as the
// extensions' form, lighter. The enumerations are plain integers, the classes add no initialisers or
// coding of their own, and there is no handling protocol. None of the app's code uses them.
#include "intents/Intent.h"
#include "intents/IntentObject.h"
#include "intents/IntentResponse.h"
#include "intents/ResolutionResult.h"

#include "ui/UserActivity.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace intents {
class Runtime;
}

namespace shared::for_app {

enum BackgroundColors : std::int64_t {
    BackgroundColorsUnknown = 0,
    BackgroundColorsSystem = 1,
    BackgroundColorsBlack = 2,
    BackgroundColorsWhite = 3,
    BackgroundColorsGradientPurple = 4,
    BackgroundColorsGradientYellow = 5,
    BackgroundColorsGradientBlue = 6,
    BackgroundColorsGradientBlack = 7,
};

enum ConfigurationIntentResponseCode : std::int64_t {
    ConfigurationIntentResponseCodeUnspecified = 0,
    ConfigurationIntentResponseCodeReady = 1,
    ConfigurationIntentResponseCodeContinueInApp = 2,
    ConfigurationIntentResponseCodeInProgress = 3,
    ConfigurationIntentResponseCodeSuccess = 4,
    ConfigurationIntentResponseCodeFailure = 5,
    ConfigurationIntentResponseCodeFailureRequiringAppLaunch = 6,
};

class LaunchMode : public intents::IntentObject {
public:
    using IntentObject::IntentObject;
};

// Both the number object and the list are copied on assignment.
class ConfigurationIntent : public intents::Intent {
public:
    using LaunchModes = std::vector<std::shared_ptr<LaunchMode>>;

    static const intents::IntentDescription& description();
    const intents::IntentDescription& intentDescription() const override { return description(); }

    BackgroundColors backgroundColor() const { return static_cast<BackgroundColors>(enumerationValue("backgroundColor")); }
    void setBackgroundColor(BackgroundColors value) { setParameterValue("backgroundColor", static_cast<std::int64_t>(value)); }
    intents::Number simpleLook() const { return numberValue("simpleLook"); }
    void setSimpleLook(const intents::Number& value);
    std::optional<LaunchModes> launchModes() const;
    void setLaunchModes(std::optional<LaunchModes> value);
};

class ConfigurationIntentResponse : public intents::IntentResponse {
public:
    ConfigurationIntentResponse() = default;
    ConfigurationIntentResponse(ConfigurationIntentResponseCode code, std::shared_ptr<ui::UserActivity> userActivity);
    ConfigurationIntentResponseCode code() const { return _code; }
    void setCode(ConfigurationIntentResponseCode code) { _code = code; }

private:
    ConfigurationIntentResponseCode _code = ConfigurationIntentResponseCodeUnspecified;
};

// Straight to the base class's implementations.
class BackgroundColorsResolutionResult : public intents::EnumResolutionResult {
public:
    template <class Self = BackgroundColorsResolutionResult>
    static std::shared_ptr<Self> successWithResolvedBackgroundColors(BackgroundColors resolvedValue) {
        return intents::EnumResolutionResult::successWithResolvedValue<Self>(resolvedValue);
    }
    template <class Self = BackgroundColorsResolutionResult>
    static std::shared_ptr<Self> confirmationRequiredWithBackgroundColorsToConfirm(BackgroundColors valueToConfirm) {
        return intents::EnumResolutionResult::confirmationRequiredWithValueToConfirm<Self>(valueToConfirm);
    }
};

// The generic factories stay the base's.
class LaunchModeResolutionResult : public intents::ObjectResolutionResult {
public:
    using Base = intents::ObjectResolutionResult;

    static std::shared_ptr<LaunchModeResolutionResult> successWithResolvedLaunchMode(
        std::shared_ptr<LaunchMode> resolvedLaunchMode) {
        return Base::successWithResolvedObject<LaunchModeResolutionResult>(std::move(resolvedLaunchMode));
    }
    static std::shared_ptr<LaunchModeResolutionResult> disambiguationWithLaunchModesToDisambiguate(
        const std::vector<std::shared_ptr<LaunchMode>>& launchModesToDisambiguate) {
        return Base::disambiguationWithObjectsToDisambiguate<LaunchModeResolutionResult>(
            intents::ObjectList(launchModesToDisambiguate.begin(), launchModesToDisambiguate.end()));
    }
    static std::shared_ptr<LaunchModeResolutionResult> confirmationRequiredWithLaunchModeToConfirm(
        std::shared_ptr<LaunchMode> launchModeToConfirm) {
        return Base::confirmationRequiredWithObjectToConfirm<LaunchModeResolutionResult>(std::move(launchModeToConfirm));
    }
    static bool supportsSecureCoding() { return true; }
};

// The same plain class names as the extensions' form, in the app's runtime.
void registerIntentTypes(intents::Runtime& runtime);

}  // namespace shared::for_app
