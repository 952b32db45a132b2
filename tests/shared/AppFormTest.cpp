/*
 * Checks the app's flat form of the intent types in shared::for_app against the extension's shared
 * types. At compile time it checks which factories and conversions that form offers; at run time,
 * how its intent and response hold values. A last test shows that an archive written under the
 * extension's registration decodes under the app's. Each archive step opens its own TestProcess
 * and registers one form's types with intents::Runtime::current() before the archive call that
 * needs them.
 */
#include "TestProcess.h"

#include "IntentTypes/ConfigurationIntent.h"
#include "IntentTypes/IntentTypes.h"
#include "IntentTypesForApp/IntentTypesForApp.h"

#include "intents/Archive.h"
#include "intents/Runtime.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace app_form = shared::for_app;

namespace {

// The app's form keeps the base's generic factories beside its typed ones.
static_assert(requires(std::shared_ptr<intents::IntentObject> object) {
    // The app's LaunchModeResolutionResult still accepts any IntentObject through these generic
    // factories, which the shared form's concepts in IntentTypesTest show to be barred there.
    app_form::LaunchModeResolutionResult::successWithResolvedObject(object);
    app_form::LaunchModeResolutionResult::confirmationRequiredWithObjectToConfirm(object);
    app_form::LaunchModeResolutionResult::disambiguationWithObjectsToDisambiguate(intents::ObjectList{object});
    {
        // The typed factory takes a null launch mode and still returns the app's own result class,
        // not the base.
        app_form::LaunchModeResolutionResult::successWithResolvedLaunchMode(nullptr)
        } -> std::same_as<std::shared_ptr<app_form::LaunchModeResolutionResult>>;
});
// Its enumerations are plain integers.
static_assert(std::is_convertible_v<app_form::BackgroundColors, std::int64_t>);
// The shared form's BackgroundColors does not convert implicitly to an integer, which sets it
// apart from the app's plain integer enumeration.
static_assert(!std::is_convertible_v<shared::BackgroundColors, std::int64_t>);

TEST(AppForm, theNumberObjectIsCopiedAndTheCodeStartsAtZero) {
    app_form::ConfigurationIntent intent;
    auto look = std::make_shared<const foundation::Value>(true);
    intent.setSimpleLook(look);
    ASSERT_TRUE(intent.simpleLook());
    // A different pointer with an equal value: the app's setter stores its own copy of the number,
    // while the shared form keeps the very object.
    EXPECT_NE(intent.simpleLook(), look);
    EXPECT_EQ(*intent.simpleLook(), *look);
    // An intent with no colour set reads as BackgroundColorsUnknown.
    EXPECT_EQ(intent.backgroundColor(), app_form::BackgroundColorsUnknown);

    // A default-made response reports the unspecified code; only the initialiser taking a code
    // sets another.
    EXPECT_EQ(app_form::ConfigurationIntentResponse().code(), app_form::ConfigurationIntentResponseCodeUnspecified);
    auto activity = std::make_shared<ui::UserActivity>("com.example");
    app_form::ConfigurationIntentResponse made(app_form::ConfigurationIntentResponseCodeSuccess, activity);
    EXPECT_EQ(made.code(), app_form::ConfigurationIntentResponseCodeSuccess);
    EXPECT_EQ(made.userActivity(), activity);
    EXPECT_TRUE(app_form::LaunchModeResolutionResult::supportsSecureCoding());
    // White's raw value is 3 here, the same integer the shared form's hash test expects for
    // BackgroundColors::white.
    EXPECT_EQ(
        app_form::BackgroundColorsResolutionResult::successWithResolvedBackgroundColors(app_form::BackgroundColorsWhite)->value(),
        3);
}

// The runtime knows the classes by their plain names in every deliverable, so an archive made in an
// extension's process reads in the app's, as the app's own classes.
TEST(AppForm, anExtensionsArchiveReadsAsTheAppsClasses) {
    foundation::Data archived;
    {
        TestProcess extension;
        // The extension registers the shared classes, and the app below registers its own form;
        // the decode works only because both know the classes by the same names.
        shared::registerIntentTypes(intents::Runtime::current());
        shared::ConfigurationIntent intent;
        intent.setBackgroundColor(shared::BackgroundColors::white);
        intent.setLaunchModes(shared::ConfigurationIntent::LaunchModes{std::make_shared<shared::LaunchMode>("3", "Lamp")});
        archived = intents::archivedData(intent);
    }
    TestProcess app;
    app_form::registerIntentTypes(intents::Runtime::current());
    auto decoded = intents::unarchiveAs<app_form::ConfigurationIntent>(archived);
    // On failure the result holds an error whose what text the assertion prints.
    ASSERT_TRUE(decoded) << decoded.error().what;
    // The colour stored as shared::BackgroundColors::white reads back as the app's integer
    // constant.
    EXPECT_EQ((*decoded)->backgroundColor(), app_form::BackgroundColorsWhite);
    ASSERT_TRUE((*decoded)->launchModes());
    ASSERT_TRUE((*decoded)->launchModes()->front());
    EXPECT_EQ((*decoded)->launchModes()->front()->identifier(), "3");
    // simpleLook was never set in the extension, so the decoded intent has none.
    EXPECT_EQ((*decoded)->simpleLook(), nullptr);
}

}  // namespace
