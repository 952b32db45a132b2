/*
 * Shows the consent form later on the process's run loop, asking in the app's name from the main
 * bundle.
 */
#include "services/ConsentForm.h"

#include "services/AdServicesProfile.h"
#include "services/ConsentFormViewController.h"

#include "foundation/Bundle.h"
#include "foundation/Process.h"

namespace services {

namespace {

// What the form asks, naming the app as its property list does.
std::string question() {
    const auto& info = foundation::Bundle::main().infoDictionary();
    std::string app = foundation::Bundle::main().bundleIdentifier();
    // CFBundleDisplayName is checked after CFBundleName, so a non-empty display name wins; with
    // neither, the bundle identifier is used.
    for (const char* key : {"CFBundleName", "CFBundleDisplayName"})
        if (const auto* name = foundation::find(info, key); name && name->asString() && !name->asString()->empty())
            app = *name->asString();
    return app + " asks for your consent to use your personal data";
}

}  // namespace

void ConsentForm::loadAndPresentIfRequiredFromViewController(const std::shared_ptr<ui::ViewController>& viewController,
                                                             ConsentCompletion completion) {
    auto& process = foundation::Process::current();
    // Dispatched so the completion never runs inside this call. The process is captured by
    // reference, so it must outlive the dispatched block.
    process.runLoop().dispatchAsync([&process, viewController, completion = std::move(completion)]() mutable {
        auto fail = [&](const char* why) {
            if (completion) completion(foundation::Error{why});
        };
        // Checked first: when consent is not required, the completion gets no error before any
        // profile flag or the view controller is looked at.
        if (ConsentInformation::sharedInstance().consentStatus() != ConsentStatus::required) {
            if (completion) completion(std::nullopt);
        } else if (process.profile().part<AdServicesProfile>().consentFormFails || !viewController) {
            fail("The consent form could not be loaded.");
        } else if (!viewController->canPresentNow()) {
            fail("The consent form could not be presented: its view controller is not on screen or presents something else.");
        } else {
            // The completion moves into the form's controller, which is then left to call it.
            viewController->present(std::make_shared<ConsentFormViewController>(question(), std::move(completion)), true);
        }
    });
}

}  // namespace services
