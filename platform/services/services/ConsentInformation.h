#pragma once
#include "foundation/Error.h"

#include <functional>
#include <optional>

namespace services {

struct RequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

// Numbered as the consent library numbers them; the app logs the number.
enum class ConsentStatus { unknown = 0, required = 1, notRequired = 2, obtained = 3 };
enum class FormStatus { unknown = 0, available = 1, unavailable = 2 };

using ConsentCompletion = std::move_only_function<void(std::optional<foundation::Error>)>;

// The consent-management client's consent information, one per process. Its answers come from the
// device profile (AdServicesProfile); callbacks run on the main queue.
class ConsentInformation {
public:
    static ConsentInformation& sharedInstance();

    ConsentStatus consentStatus() const { return status_; }
    FormStatus formStatus() const { return formStatus_; }
    // Before the first update: what the device remembers from earlier runs.
    bool canRequestAds() const;

    // Asks the consent service for this user's consent information. On success the answer is kept:
    // whether the form is required and, when it is not, whether ads may be requested (while it is, they
    // may not until the person has answered it); the device remembers the latter.
    void requestConsentInfoUpdateWithParameters(const RequestParameters& parameters, ConsentCompletion completion);

private:
    friend class ConsentFormViewController;
    // The person answered the form: consent is obtained and ads may be requested; the device remembers
    // it, so the service asks no more.
    void consentGathered();

    ConsentStatus status_ = ConsentStatus::unknown;
    FormStatus formStatus_ = FormStatus::unknown;
    std::optional<bool> canRequestAds_;  // the update's answer, once it came
};

}  // namespace services
