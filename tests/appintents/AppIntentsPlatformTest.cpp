// The app-intent stand-in on its own: what a registry reads of an intent type, how a parameter takes raw
// values, how the system fills in phrases and summaries, and how the device runs an intent.
#include "TempFolder.h"

#include "appintents/Offers.h"
#include "appintents/Registry.h"
#include "device/Device.h"
#include "foundation/Process.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace {

using Strings = std::vector<std::string>;
using namespace appintents;

// An enumeration type exposing raw values, all cases and display texts, as the registry and
// parameters read them.
class Fruit {
public:
    enum Case { apple, pear, plum };
    constexpr Fruit(Case c) : case_(c) {}

    // Linear search with an exact, case-sensitive match, so "Apple" and "" give nullopt.
    static std::optional<Fruit> fromRawValue(std::string_view raw) {
        for (Fruit f : allCases())
            if (f.rawValue() == raw) return f;
        return std::nullopt;
    }
    static std::span<const Fruit> allCases() {
        // The cases are listed in declaration order, which is the order used to expand phrases.
        static constexpr std::array<Fruit, 3> all{apple, pear, plum};
        return all;
    }
    static const TypeDisplayRepresentation& typeDisplayRepresentation() {
        static const TypeDisplayRepresentation type{{"fruit.type"}};
        return type;
    }
    static const std::map<Fruit, DisplayRepresentation>& caseDisplayRepresentations() {
        static const std::map<Fruit, DisplayRepresentation> reps{
            {apple, {{"fruit.apple"}}}, {pear, {{"fruit.pear"}}}, {plum, {{"fruit.plum"}}}};
        return reps;
    }
    std::string_view rawValue() const {
        // Indexed by case_, so this list must stay in enum order.
        static constexpr std::array<std::string_view, 3> raw{"apple", "pear", "plum"};
        return raw[case_];
    }
    // The defaulted comparison orders by case_, which lets Fruit key the std::map above.
    auto operator<=>(const Fruit&) const = default;

private:
    Case case_;
};

// Where each run of PickFruit performed, and its completions, in order.
Strings& runs() {
    // A function-local static that persists across tests, so the device fixture clears it before
    // each test.
    static Strings log;
    return log;
}

// Keeps every default but the title and summary; completes one run-loop turn after it starts.
class PickFruit : public AppIntent {
public:
    static const LocalizedStringResource& title() {
        static const LocalizedStringResource text{"pick.title"};
        return text;
    }
    static ParameterSummary parameterSummary() { return {"Pick ", &PickFruit::fruit}; }

    // Records the bundle folder name of the process that runs it, showing which program performed
    // the intent.
    void perform(PerformCompletion completion) override {
        auto& process = foundation::Process::current();
        runs().push_back("perform " + process.mainBundle().bundlePath().filename().string() + " " +
                         std::string(fruit.value().rawValue()));
        // Completion is deferred by one run-loop turn, so a run stays open until the loop is
        // driven.
        process.runLoop().dispatchAsync([completion = std::move(completion)]() mutable {
            runs().push_back("complete");
            completion(IntentResult::result());
        });
    }

    // The default is pear. Plum is left out of supportedValues, so a raw "plum" is refused.
    IntentParameter<Fruit> fruit{{.texts = {.title = {"fruit.title"}},
                                  .defaultValue = Fruit::pear,
                                  .supportedValues = std::vector<Fruit>{Fruit::apple, Fruit::pear}}};
};

struct Grocer {
    static std::vector<AppShortcut> appShortcuts() {
        std::vector<AppShortcut> out;
        // The phrase embeds the parameter, so it expands once for each supported value.
        out.push_back({.intent = std::make_unique<PickFruit>(),
                       .phrases = {{"Pick ", &PickFruit::fruit, " in ", applicationName}},
                       .shortTitle = {"grocer.short"},
                       .systemImageName = "cart"});
        return out;
    }
};

void declare(Registry& registry) {
    // Registers the intent under "PickFruit" and its parameter under "fruit", which are the names
    // requests use.
    registry.registerIntent<PickFruit>("PickFruit").parameter("fruit", &PickFruit::fruit);
    registry.registerShortcutsProvider<Grocer>();
}

// The lookup returns each resource's key as its text and names the app Grocer, so expected strings
// read like "Pick fruit.pear".
const TextLookup keys{"Grocer", [](const LocalizedStringResource& r) { return r.key; }};

TEST(AppIntentsRegistry, ReadsWhatAnIntentTypeDeclaresAndKeepsTheDefaultsForTheRest) {
    Registry registry;
    declare(registry);
    const IntentType* type = registry.intent("PickFruit");
    ASSERT_TRUE(type);
    EXPECT_EQ(type->title.key, "pick.title");
    // These values come from defaults, since PickFruit declares only a title and a summary.
    EXPECT_FALSE(type->openAppWhenRun);
    EXPECT_TRUE(type->isDiscoverable);
    EXPECT_FALSE(type->description);
    ASSERT_TRUE(type->parameterSummary);
    auto intent = type->make();
    EXPECT_EQ(registry.typeOf(*intent), type);
    EXPECT_EQ(summaryText(*type->parameterSummary, *intent, keys), "Pick fruit.pear");
    ASSERT_TRUE(registry.shortcutsProvider());
    EXPECT_EQ(registry.shortcutsProvider()->shortcutTileColor(), ShortcutTileColor::navy);
}

TEST(AppIntentsParameter, TakesOnlySupportedRawValuesAndKeepsItsValueOtherwise) {
    PickFruit intent;
    EXPECT_EQ(intent.fruit.current().rawValue, "pear");
    // Each is refused: plum is unsupported, "Apple" differs in case, and the empty and unknown
    // values match no case.
    for (const char* refused : {"plum", "Apple", "", "kiwi"}) {
        EXPECT_FALSE(intent.fruit.setRawValue(refused)) << refused;
        EXPECT_EQ(intent.fruit.value(), Fruit::pear);
    }
    EXPECT_TRUE(intent.fruit.setRawValue("apple"));
    EXPECT_EQ(intent.fruit.value(), Fruit::apple);
}

TEST(AppIntentsOffers, APhraseIsSpokenOncePerSupportedValueWithTheAppNameFilledIn) {
    auto shortcuts = Grocer::appShortcuts();
    EXPECT_EQ(spokenPhrases(shortcuts.front(), keys), (Strings{"Pick fruit.apple in Grocer", "Pick fruit.pear in Grocer"}));
}

struct AppIntentsDevice : ::testing::Test {
    TempFolder folder;
    device::Device device{folder.path / "device"};

    AppIntentsDevice() {
        runs().clear();
        // Both programs are installed with the same declarations, so either can run PickFruit.
        for (const char* name : {"Grocer", "Basket"}) {
            // A program starts only with its property list.
            const auto bundle = folder.path / (std::string(name) + ".bundle");
            folder.write(bundle / "Info.plist", "<plist><dict></dict></plist>");
            device.install({name, bundle, {}, declare});
        }
    }
};

TEST_F(AppIntentsDevice, PerformRunsOnTheRunnersLoopAndTheRunEndsWithItsCompletion) {
    ASSERT_TRUE(
        device.runIntent({.app = "Grocer", .intent = "PickFruit", .parameters = {{"fruit", "apple"}}, .runIn = "Basket"}));
    // Nothing is performed inside runIntent itself, because perform runs on the runner's loop.
    EXPECT_TRUE(runs().empty());  // not inside the request
    // The app is not brought forward: the intent does not ask for it.
    EXPECT_EQ(device.trace().linesOfKind("launch"), Strings{"Basket"});
    // Driving the device runs perform, then its deferred completion.
    device.runUntilIdle();
    EXPECT_EQ(runs(), (Strings{"perform Basket.bundle apple", "complete"}));
    EXPECT_EQ(device.trace().linesOfKind("intent"), (Strings{"PickFruit fruit=apple in Basket", "PickFruit done"}));
}

// A program suspended in the background is woken to run an intent that does not open it, and sleeps
// again once the intent has completed.
TEST_F(AppIntentsDevice, ASuspendedRunnerIsWokenForTheRunOnly) {
    ASSERT_TRUE(device.runIntent({.app = "Grocer", .intent = "PickFruit", .runIn = "Basket"}));
    // Launching Grocer sends Basket to the background. Its loop is then suspended directly.
    device.launch("Grocer");  // Basket leaves the front, and the system suspends it
    device.runUntilIdle();
    auto& loop = device.running("Basket")->runLoop();
    loop.suspend();
    runs().clear();
    ASSERT_TRUE(
        device.runIntent({.app = "Grocer", .intent = "PickFruit", .parameters = {{"fruit", "apple"}}, .runIn = "Basket"}));
    device.runUntilIdle();
    EXPECT_EQ(runs(), (Strings{"perform Basket.bundle apple", "complete"}));
    // The runner is woken only for the run and is suspended again once the completion has run.
    EXPECT_TRUE(loop.isSuspended());
}

TEST_F(AppIntentsDevice, ARefusedRequestLeavesNoTrace) {
    for (const auto& request : {device::IntentRequest{.app = "Grocer", .intent = "PickFruit", .parameters = {{"fruit", "plum"}}},
                                device::IntentRequest{.app = "Grocer", .intent = "Pick"},
                                device::IntentRequest{.app = "Grocer", .intent = "PickFruit", .runIn = "Nowhere"}}) {
        // The cases are an unsupported value, an unknown intent and an unknown runner.
        EXPECT_FALSE(device.runIntent(request));
    }
    // Systems below 16 refuse every request and give the reason as the error.
    device.profile().osVersion = "15.4";
    auto refused = device.runIntent({.app = "Grocer", .intent = "PickFruit"});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().what, "app intents need system 16 or later (the device runs 15.4)");
    // Refused requests must leave the device trace completely empty.
    EXPECT_TRUE(device.trace().lines().empty());
}

}  // namespace
