/*
 * Runs the consent form's life from the person's answer to the completion. A valid button answer
 * dismisses the form, records consent with the shared ConsentInformation and then runs the
 * completion. A disappearance without an answer runs the completion alone. finish moves the
 * completion out before calling it, so it runs at most once, whichever path comes first.
 */
#include "services/ConsentFormViewController.h"

#include "ui/Color.h"

namespace services {

ConsentFormViewController::ConsentFormViewController(std::string title, ConsentCompletion completion)
    : title_(std::move(title)), completion_(std::move(completion)) {
    setModalPresentationStyle(ui::ModalPresentationStyle::overFullScreen);
}

void ConsentFormViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::whiteLevel(1.0, 1.0));
}

bool ConsentFormViewController::answer(const std::string& title) {
    if (title != kConsent && title != kDoNotConsent) return false;
    auto keep = self<ConsentFormViewController>();
    // Set before dismissing, so that viewDidDisappear, should it run during the dismissal, does
    // not run the completion before consentGathered has recorded the answer.
    answered_ = true;
    dismiss(false);
    ConsentInformation::sharedInstance().consentGathered();
    finish();
    return true;
}

void ConsentFormViewController::viewDidDisappear(bool animated) {
    ui::ViewController::viewDidDisappear(animated);
    if (!answered_) finish();
}

void ConsentFormViewController::finish() {
    auto completion = std::move(completion_);
    completion_ = nullptr;
    if (completion) completion(std::nullopt);
}

std::string ConsentFormViewController::traceText() const { return "form " + title_ + " | " + kConsent + ", " + kDoNotConsent; }

void ConsentFormViewController::describeState(std::vector<std::string>& words) const {
    words.push_back("form=\"" + title_ + "\"");
}

}  // namespace services
