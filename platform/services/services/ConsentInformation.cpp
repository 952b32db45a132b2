/*
 * Keeps the process's consent state and mirrors it into the device's AdServicesProfile, whose
 * fields also decide what an update answers. An update runs later on the run loop and either fails
 * or sets the status, form status and canRequestAds from the profile. consentGathered, called by
 * the form, marks consent obtained and clears the form requirement in the profile, so a later
 * update finds no form required.
 */
#include "services/ConsentInformation.h"

#include "services/AdServicesProfile.h"

#include "foundation/Process.h"

namespace services {

namespace {
AdServicesProfile& profile() { return foundation::Process::current().system().profile.part<AdServicesProfile>(); }
}  // namespace

ConsentInformation& ConsentInformation::sharedInstance() { return foundation::Process::current().state<ConsentInformation>(); }

// Falls back to the profile's remembered value until an update or an answer has set
// canRequestAds_.
bool ConsentInformation::canRequestAds() const { return canRequestAds_.value_or(profile().consentCanRequestAds); }

void ConsentInformation::requestConsentInfoUpdateWithParameters(const RequestParameters&, ConsentCompletion completion) {
    foundation::Process::current().runLoop().dispatchAsync([this, completion = std::move(completion)]() mutable {
        auto& answers = profile();
        if (answers.consentUpdateFails) {
            if (completion) completion(foundation::Error{"The consent information could not be updated."});
            return;
        }
        // A required form forbids ads whatever the profile allows after the update: formRequired
        // true gives false here, FormStatus available and ConsentStatus required.
        canRequestAds_ = answers.consentCanRequestAdsAfterUpdate && !answers.consentFormRequired;
        answers.consentCanRequestAds = *canRequestAds_;
        formStatus_ = answers.consentFormRequired ? FormStatus::available : FormStatus::unavailable;
        status_ = answers.consentFormRequired ? ConsentStatus::required
                  : *canRequestAds_           ? ConsentStatus::obtained
                                              : ConsentStatus::notRequired;
        if (completion) completion(std::nullopt);
    });
}

void ConsentInformation::consentGathered() {
    status_ = ConsentStatus::obtained;
    canRequestAds_ = true;
    auto& answers = profile();
    answers.consentCanRequestAds = true;
    answers.consentFormRequired = false;
}

}  // namespace services
