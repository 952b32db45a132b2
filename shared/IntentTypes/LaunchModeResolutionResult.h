#pragma once
#include "IntentTypes/LaunchMode.h"

#include "intents/ResolutionResult.h"

#include <memory>
#include <vector>

namespace shared {

// Resolves only to launch modes: the typed factories go straight to the base class's implementations,
// and the generic ones are barred from every caller when the code is built.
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
    // The launch mode may be absent.
    static std::shared_ptr<LaunchModeResolutionResult> confirmationRequiredWithLaunchModeToConfirm(
        std::shared_ptr<LaunchMode> launchModeToConfirm) {
        return Base::confirmationRequiredWithObjectToConfirm<LaunchModeResolutionResult>(std::move(launchModeToConfirm));
    }

    template <class Self = LaunchModeResolutionResult>
    static std::shared_ptr<Self> successWithResolvedObject(std::shared_ptr<intents::IntentObject>) = delete;
    template <class Self = LaunchModeResolutionResult>
    static std::shared_ptr<Self> disambiguationWithObjectsToDisambiguate(intents::ObjectList) = delete;
    template <class Self = LaunchModeResolutionResult>
    static std::shared_ptr<Self> confirmationRequiredWithObjectToConfirm(std::shared_ptr<intents::IntentObject>) = delete;
};

}  // namespace shared
