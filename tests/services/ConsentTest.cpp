#include "TestPhone.h"

#include "services/AdServicesProfile.h"
#include "services/ConsentForm.h"
#include "services/ConsentInformation.h"

#include "ui/ViewController.h"

#include <gtest/gtest.h>

namespace {

using services::ConsentInformation;
using services::ConsentStatus;

struct ConsentCase {
    const char* name;
    bool before, after, formRequired, updateFails, formFails;
    // What follows: ads before the update, after it; the status after the form; the two errors.
    bool adsBefore, adsAfter;
    ConsentStatus status;
    bool updateError, formError;
    bool formAnswered;
};

class ConsentTest : public ::testing::TestWithParam<ConsentCase> {};

// The update and the form answer as the device profile says, on the main queue, never at once.
TEST_P(ConsentTest, AnswersAsTheProfileSays) {
    const auto& c = GetParam();
    TestPhone phone;
    auto& answers = phone.profile.part<services::AdServicesProfile>();
    answers = {"", c.before, c.after, c.formRequired, c.updateFails, c.formFails};
    auto& info = ConsentInformation::sharedInstance();
    std::optional<foundation::Error> updateError, formError;
    bool updated = false, formDone = false;
    info.requestConsentInfoUpdateWithParameters({}, [&](std::optional<foundation::Error> e) {
        updated = true;
        updateError = e;
        if (e) return;
        services::ConsentForm::loadAndPresentIfRequiredFromViewController(std::make_shared<ui::ViewController>(),
                                                                          [&](std::optional<foundation::Error> fe) {
                                                                              formDone = true;
                                                                              formError = fe;
                                                                          });
    });
    EXPECT_FALSE(updated);
    EXPECT_EQ(info.canRequestAds(), c.adsBefore);
    phone.process().runLoop().runUntilIdle();
    EXPECT_TRUE(updated);
    EXPECT_EQ(updateError.has_value(), c.updateError);
    EXPECT_EQ(formDone, !c.updateError);
    EXPECT_EQ(formError.has_value(), c.formError);
    EXPECT_EQ(info.canRequestAds(), c.adsAfter);
    EXPECT_EQ(info.consentStatus(), c.status);
    EXPECT_EQ(phone.trace.linesOfKind("consent").size(), c.formAnswered ? 1u : 0u);
    // The phone remembers whether ads may be requested: the next run starts from it.
    phone.relaunch();
    EXPECT_EQ(ConsentInformation::sharedInstance().canRequestAds(), c.adsAfter);
}

INSTANTIATE_TEST_SUITE_P(, ConsentTest, ::testing::Values(
    ConsentCase{"first_run_without_form", false, true, false, false, false, false, true, ConsentStatus::obtained, false, false, false},
    ConsentCase{"first_run_with_form", false, true, true, false, false, false, true, ConsentStatus::obtained, false, false, true},
    ConsentCase{"consent_given_before", true, true, false, false, false, true, true, ConsentStatus::obtained, false, false, false},
    ConsentCase{"no_ads", true, false, false, false, false, true, false, ConsentStatus::notRequired, false, false, false},
    ConsentCase{"update_fails", true, true, true, true, false, true, true, ConsentStatus::unknown, true, false, false},
    ConsentCase{"form_fails", false, true, true, false, true, false, true, ConsentStatus::required, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
