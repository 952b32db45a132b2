/*
 * Checks the extension's hand-written intent types in shared: which resolution factories compile,
 * how ConfigurationIntent stores its three parameters, the range checks of its two enumerations,
 * response codes, archive round trips and the two forms of the options request in
 * ConfigurationIntentHandling. Tests that archive run inside an ExtensionProcess, which first
 * registers the definition's classes with the current runtime. The concepts at the top are checked
 * only by static_assert, so a change to the factories fails the build rather than a test.
 */
#include "TestProcess.h"

#include "IntentTypes/BackgroundColorsResolutionResult.h"
#include "IntentTypes/ConfigurationIntent.h"
#include "IntentTypes/ConfigurationIntentHandling.h"
#include "IntentTypes/ConfigurationIntentResponse.h"
#include "IntentTypes/IntentTypes.h"
#include "IntentTypes/LaunchModeResolutionResult.h"

#include "intents/Archive.h"
#include "intents/Runtime.h"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

using namespace shared;

namespace {

// The generic factories of LaunchModeResolutionResult are barred when the code is built; the typed ones work.
template <class R>
concept GenericFactories = requires(std::shared_ptr<intents::IntentObject> object, intents::ObjectList objects) {
    // GenericFactories holds when all three untemplated base factories can be called through R.
    R::successWithResolvedObject(object);
    R::disambiguationWithObjectsToDisambiguate(objects);
    R::confirmationRequiredWithObjectToConfirm(object);
};
template <class R>
concept AnyGenericFactory = requires(std::shared_ptr<intents::IntentObject> object, intents::ObjectList objects) {
    // Holds if any one generic factory is reachable, either as a template given R explicitly or as
    // a plain call; one left open is enough to fail the static_assert below.
    R::template successWithResolvedObject<R>(object);
}
|| requires(intents::ObjectList objects) { R::template disambiguationWithObjectsToDisambiguate<R>(objects); }
|| requires(std::shared_ptr<intents::IntentObject> object) { R::template confirmationRequiredWithObjectToConfirm<R>(object); }
|| requires(std::shared_ptr<intents::IntentObject> object) { R::successWithResolvedObject(object); }
|| requires(intents::ObjectList objects) { R::disambiguationWithObjectsToDisambiguate(objects); }
|| requires(std::shared_ptr<intents::IntentObject> object) { R::confirmationRequiredWithObjectToConfirm(object); };
// TypedFactories also pins each return type to a shared pointer to R itself, not to the base
// result.
template <class R>
concept TypedFactories = requires(std::shared_ptr<LaunchMode> mode, std::vector<std::shared_ptr<LaunchMode>> modes) {
    { R::successWithResolvedLaunchMode(mode) } -> std::same_as<std::shared_ptr<R>>;
    { R::disambiguationWithLaunchModesToDisambiguate(modes) } -> std::same_as<std::shared_ptr<R>>;
    { R::confirmationRequiredWithLaunchModeToConfirm(mode) } -> std::same_as<std::shared_ptr<R>>;
};
static_assert(!AnyGenericFactory<LaunchModeResolutionResult>);
static_assert(TypedFactories<LaunchModeResolutionResult>);
// The base class passes both generic concepts, showing they do detect the factories where they
// exist.
static_assert(GenericFactories<intents::ObjectResolutionResult> && AnyGenericFactory<intents::ObjectResolutionResult>);

// A process of an extension: the runtime knows the definition's classes.
struct ExtensionProcess : TestProcess {
    // Registers in the constructor, so every test holding one can archive and unarchive the shared
    // classes.
    ExtensionProcess() { registerIntentTypes(intents::Runtime::current()); }
};

// Makes a launch mode titled "Mode <id>"; only a non-empty image name adds an image, with the
// third argument left as nullopt.
std::shared_ptr<LaunchMode> mode(const std::string& id, const std::string& image = "") {
    if (image.empty()) return std::make_shared<LaunchMode>(id, "Mode " + id);
    return std::make_shared<LaunchMode>(id, "Mode " + id, std::nullopt, intents::Image::imageNamed(image));
}

TEST(ConfigurationIntent, aFreshOneHasNoParameterValues) {
    ConfigurationIntent intent;
    EXPECT_EQ(intent.backgroundColor(), BackgroundColors::unknown);
    // unknown is raw value 0, the value a fresh intent starts with.
    EXPECT_EQ(intent.backgroundColor().rawValue(), 0);
    EXPECT_EQ(intent.simpleLook(), nullptr);
    EXPECT_EQ(intent.launchModes(), std::nullopt);
}

TEST(ConfigurationIntent, theParametersLiveInTheBaseUnderTheirPropertyNames) {
    ConfigurationIntent intent;
    intent.setBackgroundColor(BackgroundColors::gradientBlue);
    // The typed setter stores the raw integer under the property name backgroundColor;
    // gradientBlue is 6.
    EXPECT_EQ(std::get<std::int64_t>(*intent.parameterValue("backgroundColor")), 6);
    // The generic setter takes 42 without a range check, and the typed getter then reads it as
    // unknown.
    intent.setParameterValue("backgroundColor", std::int64_t{42});  // only the generic setter can do this
    EXPECT_EQ(intent.backgroundColor(), BackgroundColors::unknown);
}

TEST(ConfigurationIntent, theNumberObjectIsHeldAndTheListCopied) {
    ConfigurationIntent intent;
    auto look = std::make_shared<const foundation::Value>(true);
    intent.setSimpleLook(look);
    // The shared form holds the very number object, where the app's form copies it.
    EXPECT_EQ(intent.simpleLook(), look);

    ConfigurationIntent::LaunchModes modes{mode("1"), mode("2")};
    intent.setLaunchModes(modes);
    // The intent's list stays at two after the append, so setLaunchModes copied the vector, though
    // its elements are the same shared pointers.
    modes.push_back(mode("3"));
    ASSERT_EQ(intent.launchModes()->size(), 2u);
    EXPECT_EQ(intent.launchModes()->front(), modes.front());
    // Setting nullopt removes the list, which is not the same as an empty list.
    intent.setLaunchModes(std::nullopt);
    EXPECT_EQ(intent.launchModes(), std::nullopt);
}

TEST(Enumerations, madeOnlyFromTheirRawValues) {
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::int64_t raw;
        bool colour;
        bool code;
    };
    // Each row gives a raw value and whether each enumeration accepts it: colours take 0 to 7,
    // response codes 0 to 6, and negatives, the lowest int64 among them, neither.
    const Case cases[] = {{0, true, true},   {1, true, true},    {6, true, true},     {7, true, false},
                          {8, false, false}, {-1, false, false}, {kMin, false, false}};
    for (const auto& c : cases) {
        auto colour = BackgroundColors::fromRawValue(c.raw);
        auto code = ConfigurationIntentResponseCode::fromRawValue(c.raw);
        EXPECT_EQ(colour.has_value(), c.colour) << c.raw;
        EXPECT_EQ(code.has_value(), c.code) << c.raw;
        // A value made keeps its raw value; for one not made the comparison is c.raw with itself.
        EXPECT_EQ(colour ? colour->rawValue() : c.raw, c.raw);
        EXPECT_EQ(code ? code->rawValue() : c.raw, c.raw);
    }
    // black and fromRawValue(2) are the same value, so the set holds two entries.
    std::unordered_set<BackgroundColors> seen{BackgroundColors::black, *BackgroundColors::fromRawValue(2),
                                              BackgroundColors::white};
    EXPECT_EQ(seen.size(), 2u);
    // A case hashes as its raw integer, 3 for white.
    EXPECT_EQ(std::hash<BackgroundColors>{}(BackgroundColors::white), std::hash<std::int64_t>{}(3));
}

TEST(ConfigurationIntentResponse, reportsTheCodeOfItsInitialiserAndZeroOtherwise) {
    auto activity = std::make_shared<ui::UserActivity>("com.example.open");
    ConfigurationIntentResponse made(ConfigurationIntentResponseCode::failure, activity);
    EXPECT_EQ(made.code(), ConfigurationIntentResponseCode::failure);
    EXPECT_EQ(made.userActivity(), activity);
    EXPECT_EQ(ConfigurationIntentResponse().code(), ConfigurationIntentResponseCode::unspecified);
    EXPECT_EQ(ConfigurationIntentResponse().userActivity(), nullptr);

    ExtensionProcess process;
    // The round trip keeps the user activity but not the code, so the decoded response reports
    // unspecified.
    auto decoded = intents::unarchiveAs<ConfigurationIntentResponse>(intents::archivedData(made));
    ASSERT_TRUE(decoded) << decoded.error().what;
    EXPECT_EQ((*decoded)->code(), ConfigurationIntentResponseCode::unspecified);
    ASSERT_TRUE((*decoded)->userActivity());
    EXPECT_EQ((*decoded)->userActivity()->activityType(), "com.example.open");
}

TEST(ResolutionResults, typedFactoriesCarryTheirValueInTheirOwnClass) {
    auto sos = mode("12");
    auto success = LaunchModeResolutionResult::successWithResolvedLaunchMode(sos);
    EXPECT_EQ(success->kind(), intents::ResolutionResult::Kind::success);
    EXPECT_EQ(success->object(), sos);
    // The disambiguation result keeps both candidate modes.
    auto choose = LaunchModeResolutionResult::disambiguationWithLaunchModesToDisambiguate({sos, mode("3")});
    EXPECT_EQ(choose->kind(), intents::ResolutionResult::Kind::disambiguation);
    EXPECT_EQ(choose->objectsToDisambiguate().size(), 2u);
    // A null mode to confirm is accepted and comes back as a null object.
    auto confirmNothing = LaunchModeResolutionResult::confirmationRequiredWithLaunchModeToConfirm(nullptr);
    EXPECT_EQ(confirmNothing->kind(), intents::ResolutionResult::Kind::confirmationRequired);
    EXPECT_EQ(confirmNothing->object(), nullptr);

    auto colour = BackgroundColorsResolutionResult::successWithResolvedBackgroundColors(BackgroundColors::gradientYellow);
    static_assert(std::is_same_v<decltype(colour), std::shared_ptr<BackgroundColorsResolutionResult>>);
    // gradientYellow is 5 and black 2: the colour results expose the raw integer through value().
    EXPECT_EQ(colour->value(), 5);
    auto confirm = BackgroundColorsResolutionResult::confirmationRequiredWithBackgroundColorsToConfirm(BackgroundColors::black);
    EXPECT_EQ(confirm->kind(), intents::ResolutionResult::Kind::confirmationRequired);
    EXPECT_EQ(confirm->value(), 2);
}

struct ConfigurationArchive : ::testing::Test {
    ExtensionProcess process;

    // On a decoding failure it records a failure and returns null, which the caller's ASSERT_TRUE
    // then stops on.
    static std::shared_ptr<ConfigurationIntent> roundTrip(const ConfigurationIntent& intent) {
        auto back = intents::unarchiveAs<ConfigurationIntent>(intents::archivedData(intent));
        EXPECT_TRUE(back) << back.error().what;
        return back.value_or(nullptr);
    }
};

TEST_F(ConfigurationArchive, aRoundTripKeepsEveryParameter) {
    ConfigurationIntent intent;
    intent.setBackgroundColor(BackgroundColors::gradientBlack);
    intent.setSimpleLook(std::make_shared<const foundation::Value>(true));
    intent.setLaunchModes(
        ConfigurationIntent::LaunchModes{mode("12", "sosModeIcon"), mode("99"), mode("3", "colorChangingModeIcon")});
    auto back = roundTrip(intent);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->backgroundColor(), BackgroundColors::gradientBlack);
    ASSERT_TRUE(back->simpleLook());
    EXPECT_EQ(back->simpleLook()->boolValue(), true);
    auto modes = back->launchModes();
    ASSERT_TRUE(modes);
    ASSERT_EQ(modes->size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE((*modes)[i]) << i;
        // isEqual compares contents, since the decoded modes are new objects.
        EXPECT_TRUE((*modes)[i]->isEqual(*(*intent.launchModes())[i])) << i;
    }
}

TEST_F(ConfigurationArchive, anAbsentSimpleLookStaysAbsentAndAnEmptyListStaysPresent) {
    ConfigurationIntent intent;
    // Only an empty list is set; simpleLook and backgroundColor stay unset.
    intent.setLaunchModes(ConfigurationIntent::LaunchModes{});
    auto back = roundTrip(intent);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->simpleLook(), nullptr);
    ASSERT_TRUE(back->launchModes());
    EXPECT_TRUE(back->launchModes()->empty());
    // An unset colour is not archived as unknown: the decoded intent stores no backgroundColor at
    // all.
    EXPECT_EQ(back->parameterValue("backgroundColor"), nullptr);
}

TEST_F(ConfigurationArchive, aColourOutsideTheEnumerationMakesTheArchiveUnreadable) {
    ConfigurationIntent intent;
    // 8 gets past the generic setter but lies one past the colours' range, so decoding rejects the
    // whole archive.
    intent.setParameterValue("backgroundColor", std::int64_t{8});
    auto back = intents::unarchiveAs<ConfigurationIntent>(intents::archivedData(intent));
    ASSERT_FALSE(back);
    // The error names the parameter, the value and the accepted range.
    EXPECT_EQ(back.error().what, "backgroundColor 8 is outside 0 to 7");
}

// Adopters that supply one form of the options request, or neither.
struct AsyncAdopter : ConfigurationIntentHandling {
    using ConfigurationIntentHandling::provideLaunchModesOptionsCollection;
    // Returns a future that is already fulfilled, so the callback form the test calls can complete
    // before it returns.
    intents::Async<OptionsCollection> provideLaunchModesOptionsCollection(const ConfigurationIntent&) override {
        std::promise<OptionsCollection> p;
        p.set_value(std::make_shared<intents::ObjectCollection>(std::vector<intents::ObjectSection>{{"Async", {mode("1")}}}));
        return p.get_future();
    }
};
struct FailingAsyncAdopter : ConfigurationIntentHandling {
    using ConfigurationIntentHandling::provideLaunchModesOptionsCollection;
    intents::Async<OptionsCollection> provideLaunchModesOptionsCollection(const ConfigurationIntent&) override {
        std::promise<OptionsCollection> p;
        // Fails the future with HandlerFailure carrying a ui::Error, whose text the callback form
        // passes on as its error.
        p.set_exception(std::make_exception_ptr(intents::HandlerFailure(ui::Error{"no modes today"})));
        return p.get_future();
    }
};
struct CallbackAdopter : ConfigurationIntentHandling {
    using ConfigurationIntentHandling::provideLaunchModesOptionsCollection;
    // Calls the completion at once with a collection and no error; the test reads it back through
    // the future form.
    void provideLaunchModesOptionsCollection(const ConfigurationIntent&, OptionsCompletion completion) override {
        completion(std::make_shared<intents::ObjectCollection>(std::vector<intents::ObjectSection>{{"Callback", {mode("2")}}}),
                   std::nullopt);
    }
};
// Overrides neither form; the test shows the callback then gets no collection and an error, and
// the future throws HandlerFailure.
struct NeitherAdopter : ConfigurationIntentHandling {};

TEST(ConfigurationIntentHandling, eachFormAnswersThroughTheOtherAndNeitherIsAnError) {
    ConfigurationIntent intent;
    // Calls the callback form and returns what the completion received, checking it ran exactly
    // once before the call returned, so the answer must come synchronously.
    auto viaCallback = [&](ConfigurationIntentHandling& h) {
        std::pair<ConfigurationIntentHandling::OptionsCollection, std::optional<ui::Error>> answer;
        int calls = 0;
        h.provideLaunchModesOptionsCollection(intent, [&](auto collection, auto error) {
            ++calls;
            answer = {collection, error};
        });
        EXPECT_EQ(calls, 1);
        return answer;
    };
    AsyncAdopter async;
    auto fromAsync = viaCallback(async);
    ASSERT_TRUE(fromAsync.first);
    EXPECT_EQ(fromAsync.first->sections().front().title(), "Async");
    FailingAsyncAdopter failing;
    EXPECT_EQ(viaCallback(failing).second->localizedDescription, "no modes today");

    CallbackAdopter callback;
    // The future form of a callback-only adopter yields the callback's collection from get().
    EXPECT_EQ(callback.provideLaunchModesOptionsCollection(intent).get()->sections().front().title(), "Callback");

    NeitherAdopter neither;
    auto none = viaCallback(neither);
    EXPECT_FALSE(none.first);
    ASSERT_TRUE(none.second);
    // With neither form supplied, get() rethrows HandlerFailure.
    EXPECT_THROW(neither.provideLaunchModesOptionsCollection(intent).get(), intents::HandlerFailure);

    // The optional methods, left alone, answer nothing.
    EXPECT_EQ(neither.defaultLaunchModes(intent), std::nullopt);
    // response starts non-null, so ending null shows the completion ran and passed null.
    std::shared_ptr<ConfigurationIntentResponse> response = std::make_shared<ConfigurationIntentResponse>();
    neither.confirmConfiguration(intent, [&](auto r) { response = r; });
    EXPECT_EQ(response, nullptr);
    bool called = false;
    // The default options request completes with no modes and no error, unlike the collection
    // request, which reports an error.
    neither.provideLaunchModesOptions(intent, [&](auto modes, auto error) {
        called = true;
        EXPECT_EQ(modes, std::nullopt);
        EXPECT_EQ(error.has_value(), false);
    });
    EXPECT_TRUE(called);
}

}  // namespace
