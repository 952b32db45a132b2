#pragma once
#include "services/ConsentInformation.h"

#include "ui/Answerable.h"
#include "ui/ViewController.h"

#include <string>
#include <vector>

namespace services {

// The consent form as the consent-management client presents it: over the whole screen, opaque, asking
// for consent to use personal data with two buttons, "Consent" and "Do not consent". Either answer gathers
// the person's choice: the consent status becomes obtained and ads may be requested (without consent only
// ads that use no personal data), as the device remembers. Dismissed unanswered (the app takes it away),
// nothing changes. Either way the form has gone when the completion runs, once.
class ConsentFormViewController : public ui::ViewController, public ui::Answerable {
public:
    static constexpr const char* kConsent = "Consent";
    static constexpr const char* kDoNotConsent = "Do not consent";

    ConsentFormViewController(std::string title, ConsentCompletion completion);

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

    const std::string& title() const override { return title_; }
    std::vector<std::string> buttonTitles() const override { return {kConsent, kDoNotConsent}; }
    bool answer(const std::string& title) override;
    std::string traceKind() const override { return "consent"; }
    std::string traceText() const override;
    std::string inspectorName() const override { return "ConsentForm"; }
    void describeState(std::vector<std::string>& words) const override;

private:
    void finish();

    std::string title_;
    ConsentCompletion completion_;
    bool answered_ = false;
};

}  // namespace services
