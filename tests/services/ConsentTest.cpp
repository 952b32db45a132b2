#include "TestPhone.h"

#include "services/AdServicesProfile.h"
#include "services/ConsentForm.h"
#include "services/ConsentFormViewController.h"
#include "services/ConsentInformation.h"

#include "ui/ViewController.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

namespace {

using services::ConsentInformation;
using services::ConsentStatus;

struct ConsentCase {
    const char* name;
    bool before, after, formRequired, updateFails, formFails;
    const char* answer;  // what the person presses on the form; null: the form is taken away unanswered
    // What follows: ads before the update, after it; the status after the form; the two errors; whether
    // the form was shown.
    bool adsBefore, adsAfter;
    ConsentStatus status;
    bool updateError, formError;
    bool formShown;
};

class ConsentTest : public ::testing::TestWithParam<ConsentCase> {};

// The update and the form load answer as the device profile says, on the main queue, never at once. A
// required form covers the screen of the controller it is given until the person answers it; only then
// does its completion run. The phone remembers what was decided.
TEST_P(ConsentTest, AnswersAsTheProfileAndThePersonSay) {
    const auto& c = GetParam();
    TestPhone phone;
    auto& answers = phone.profile.part<services::AdServicesProfile>();
    answers = {"", c.before, c.after, c.formRequired, c.updateFails, c.formFails};
    auto root = std::make_shared<ui::ViewController>();
    ui::Window window;
    window.setRootViewController(root);
    window.makeKeyAndVisible();

    auto& info = ConsentInformation::sharedInstance();
    std::optional<foundation::Error> updateError, formError;
    bool updated = false, formDone = false;
    info.requestConsentInfoUpdateWithParameters({}, [&](std::optional<foundation::Error> e) {
        updated = true;
        updateError = e;
        if (e) return;
        services::ConsentForm::loadAndPresentIfRequiredFromViewController(root, [&](std::optional<foundation::Error> fe) {
            formDone = true;
            formError = fe;
        });
    });
    EXPECT_FALSE(updated);
    EXPECT_EQ(info.canRequestAds(), c.adsBefore);
    phone.process().runLoop().runUntilIdle();
    EXPECT_TRUE(updated);
    EXPECT_EQ(updateError.has_value(), c.updateError);

    auto form = std::dynamic_pointer_cast<services::ConsentFormViewController>(root->presentedViewController());
    ASSERT_EQ(form != nullptr, c.formShown);
    if (form) {
        EXPECT_FALSE(formDone) << "the form's completion ran before anyone answered it";
        EXPECT_EQ(form->view()->frame(), window.bounds());
        EXPECT_FALSE(form->answer("Maybe"));
        if (c.answer) EXPECT_TRUE(form->answer(c.answer));
        else root->dismiss(false);
        EXPECT_FALSE(root->presentedViewController());
    }
    EXPECT_EQ(formDone, !c.updateError);
    EXPECT_EQ(formError.has_value(), c.formError);
    EXPECT_EQ(info.canRequestAds(), c.adsAfter);
    EXPECT_EQ(info.consentStatus(), c.status);
    EXPECT_EQ(phone.trace.linesOfKind("consent").size(), c.formShown ? 1u : 0u);
    // The phone remembers whether ads may be requested, and an answered form is not asked for again.
    EXPECT_EQ(answers.consentFormRequired, c.formRequired && !(c.formShown && c.answer));
    phone.relaunch();
    EXPECT_EQ(ConsentInformation::sharedInstance().canRequestAds(), c.adsAfter);
}

INSTANTIATE_TEST_SUITE_P(, ConsentTest,
                         ::testing::Values(ConsentCase{"first_run_without_form", false, true, false, false, false, nullptr, false,
                                                       true, ConsentStatus::obtained, false, false, false},
                                           ConsentCase{"first_run_consenting", false, true, true, false, false, "Consent", false,
                                                       true, ConsentStatus::obtained, false, false, true},
                                           ConsentCase{"first_run_declining", false, true, true, false, false, "Do not consent",
                                                       false, true, ConsentStatus::obtained, false, false, true},
                                           ConsentCase{"form_taken_away_unanswered", false, true, true, false, false, nullptr,
                                                       false, false, ConsentStatus::required, false, false, true},
                                           ConsentCase{"asked_again_after_consent", true, true, true, false, false, "Consent",
                                                       true, true, ConsentStatus::obtained, false, false, true},
                                           ConsentCase{"consent_given_before", true, true, false, false, false, nullptr, true,
                                                       true, ConsentStatus::obtained, false, false, false},
                                           ConsentCase{"no_ads", true, false, false, false, false, nullptr, true, false,
                                                       ConsentStatus::notRequired, false, false, false},
                                           ConsentCase{"update_fails", true, true, true, true, false, nullptr, true, true,
                                                       ConsentStatus::unknown, true, false, false},
                                           ConsentCase{"form_fails", false, true, true, false, true, nullptr, false, false,
                                                       ConsentStatus::required, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A form can only come over a screen that is shown and presents nothing else; otherwise its completion
// hears why, and nothing is presented.
TEST(ConsentFormTest, IsAnErrorOverAScreenThatCannotPresentIt) {
    TestPhone phone;
    phone.profile.part<services::AdServicesProfile>().consentFormRequired = true;
    auto root = std::make_shared<ui::ViewController>();
    ui::Window window;
    window.setRootViewController(root);
    window.makeKeyAndVisible();
    ConsentInformation::sharedInstance().requestConsentInfoUpdateWithParameters({}, {});
    phone.process().runLoop().runUntilIdle();

    auto busy = std::make_shared<ui::ViewController>();
    busy->setModalPresentationStyle(ui::ModalPresentationStyle::overFullScreen);
    root->present(busy, false);
    for (const auto& from : {std::make_shared<ui::ViewController>(), root}) {
        std::optional<foundation::Error> error;
        services::ConsentForm::loadAndPresentIfRequiredFromViewController(from,
                                                                          [&](std::optional<foundation::Error> e) { error = e; });
        phone.process().runLoop().runUntilIdle();
        ASSERT_TRUE(error);
        EXPECT_NE(error->localizedDescription.find("could not be presented"), std::string::npos);
        EXPECT_EQ(root->presentedViewController(), busy);
    }
}

}  // namespace
