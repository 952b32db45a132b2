#pragma once
#include <string>

namespace services {

// The device profile's part for the remote-configuration and consent clients: where the configuration
// is fetched from, and what the consent service answers.
struct AdServicesProfile {
    // http, https or file; empty means the file RemoteConfig/config.json in the device's storage, an
    // empty document until someone writes values there.
    std::string remoteConfigURL;

    // Ads may be requested before the consent-information update (consent given on an earlier run).
    // The client writes the answer of each successful update back here, as the phone remembers it.
    bool consentCanRequestAds = false;
    // Ads may be requested once the update has finished, when it asks for no form.
    bool consentCanRequestAdsAfterUpdate = true;
    // The update asks for the consent form, which the person then answers; the answer is kept here as
    // the phone keeps it (no more form, ads may be requested).
    bool consentFormRequired = false;
    bool consentUpdateFails = false;
    bool consentFormFails = false;
};

}  // namespace services
