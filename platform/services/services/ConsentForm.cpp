#include "services/ConsentForm.h"

#include "services/AdServicesProfile.h"

#include "foundation/Process.h"

namespace services {

void ConsentForm::loadAndPresentIfRequiredFromViewController(const std::shared_ptr<ui::ViewController>& viewController,
                                                             ConsentCompletion completion) {
    auto& process = foundation::Process::current();
    process.runLoop().dispatchAsync([&process, viewController, completion = std::move(completion)]() mutable {
        auto& info = ConsentInformation::sharedInstance();
        if (info.consentStatus() != ConsentStatus::required) {
            if (completion) completion(std::nullopt);
            return;
        }
        if (process.profile().part<AdServicesProfile>().consentFormFails || !viewController) {
            if (completion) completion(foundation::Error{"The consent form could not be loaded."});
            return;
        }
        process.trace().emit("consent", "form answered");
        info.status_ = ConsentStatus::obtained;
        if (completion) completion(std::nullopt);
    });
}

}  // namespace services
