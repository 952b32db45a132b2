/*
 * Starts the Intents extension as a process and checks the handler it exposes. The checks cover
 * the sectioned options collection, how often texts are localised, the default modes, which
 * handler answers each intent, and concurrent first requests. Each test gets a fresh
 * `TestProcess`, so the launch-mode table starts unbuilt and the lookup counts start from zero.
 */
#include "TestProcess.h"

#include "IntentHandler.h"
#include "IntentsMain.h"
#include "LaunchModes/WidgetLaunchMode.h"

#include "intents/Extension.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

using shared::ConfigurationIntent;
using shared::LaunchMode;

namespace {

const std::filesystem::path kBundle = std::filesystem::path(TORCHLET_BUNDLE_ROOT) / "Torchlet_Intents.bundle";

// The Intents extension's process, started as the device starts it.
struct IntentHandlerTest : ::testing::Test {
    TestProcess process{kBundle};
    foundation::Bundle strings{kBundle, "en"};
    std::shared_ptr<torchlet_intents::IntentHandler> handler;

    IntentHandlerTest() {
        char name[] = "Torchlet_Intents";
        char* argv[] = {name, nullptr};
        // Runs the extension's `main` as the system would; the principal object is read only after
        // it returns.
        EXPECT_EQ(torchlet_intents::main(1, argv), 0);
        handler = std::dynamic_pointer_cast<torchlet_intents::IntentHandler>(intents::principalObject());
    }

    // Counts localised-string lookups on the process's main bundle. The tests use it to tell the
    // ten item names, built once, from the two section titles, fetched on every call.
    std::size_t lookups() { return process.process.mainBundle().localizedStringLookups(); }

    // The options, checking that the callback came once, before the call returned, without an error.
    std::shared_ptr<intents::ObjectCollection> options(const ConfigurationIntent& configuration = ConfigurationIntent()) {
        int calls = 0;
        std::shared_ptr<intents::ObjectCollection> answer;
        // The callback is expected to run synchronously, which is why `calls` can be checked right
        // after this call.
        handler->provideLaunchModesOptionsCollection(configuration, [&](auto collection, auto error) {
            ++calls;
            EXPECT_FALSE(error);
            answer = collection;
        });
        EXPECT_EQ(calls, 1);
        return answer;
    }
};

TEST_F(IntentHandlerTest, thePrincipalClassIsTheHandlerTheBundleNames) {
    ASSERT_TRUE(handler);
    // A correct principal class logs nothing while starting.
    EXPECT_TRUE(process.trace.linesOfKind("log").empty());
}

TEST_F(IntentHandlerTest, tenItemsInThreeSectionsImagesOnTheNineModes) {
    auto collection = options();
    ASSERT_TRUE(collection);
    const auto& sections = collection->sections();
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].title(), std::nullopt);
    EXPECT_EQ(sections[1].title(), strings.localizedString("mode.Screen"));
    EXPECT_EQ(sections[2].title(), strings.localizedString("mode.LED"));

    struct Expected {
        std::size_t section;
        std::vector<shared::WidgetLaunchMode> modes;
        bool images;
    };
    // The open-app section has no title and no image; the screen and LED sections carry images.
    const Expected expected[] = {
        {0, {shared::openAppMode()}, false}, {1, shared::screenModes(), true}, {2, shared::ledModes(), true}};
    for (const auto& e : expected) {
        const auto& items = sections[e.section].items();
        ASSERT_EQ(items.size(), e.modes.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(e.modes[i].id);
            ASSERT_NE(std::dynamic_pointer_cast<LaunchMode>(items[i]), nullptr);
            EXPECT_EQ(items[i]->identifier(), e.modes[i].id);
            EXPECT_EQ(items[i]->displayString(), e.modes[i].name);
            EXPECT_EQ(items[i]->subtitleString(), std::nullopt);
            EXPECT_EQ(items[i]->pronunciationHint(), std::nullopt);
            ASSERT_EQ(items[i]->displayImage() != nullptr, e.images);
            // When no image is expected, the comparison is the name with itself, so only present
            // images are checked by name.
            EXPECT_EQ(e.images ? items[i]->displayImage()->name() : e.modes[i].imageName, e.modes[i].imageName);
        }
    }
    // One open-app item, six screen items and three LED items make ten.
    EXPECT_EQ(collection->allItems().size(), 10u);
}

TEST_F(IntentHandlerTest, sectionTitlesAreLookedUpAtEveryCallAndItemNamesOnce) {
    auto first = options();
    // The first call localises the ten item names plus the two section titles, "mode.Screen" and
    // "mode.LED".
    EXPECT_EQ(lookups(), 10u + 2u);
    auto second = options();
    // The second call reuses the cached names and adds only the two titles again, giving 14.
    EXPECT_EQ(lookups(), 10u + 4u);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, *second);
    // The items compare equal but are newly created objects on each call.
    EXPECT_NE(first->allItems().front(), second->allItems().front());  // new objects, equal ones
}

TEST_F(IntentHandlerTest, defaultsAreOpenAppLampAndStroboscopeWithoutImagesWhateverTheConfiguration) {
    ConfigurationIntent configured;
    // The configured list and colour are set only to show that they do not change the defaults.
    configured.setLaunchModes(ConfigurationIntent::LaunchModes{std::make_shared<LaunchMode>("12", "LED SOS")});
    configured.setBackgroundColor(shared::BackgroundColors::black);
    const ConfigurationIntent fresh;
    for (const ConfigurationIntent* configuration : std::initializer_list<const ConfigurationIntent*>{&configured, &fresh}) {
        auto defaults = handler->defaultLaunchModes(*configuration);
        ASSERT_TRUE(defaults);
        ASSERT_EQ(defaults->size(), 3u);
        const char* ids[] = {"0", "3", "5"};
        const char* keys[] = {"mode.OpenApp", "mode.LightChanging", "mode.Strobe"};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ((*defaults)[i]->identifier(), ids[i]);
            EXPECT_EQ((*defaults)[i]->displayString(), strings.localizedString(keys[i]));
            EXPECT_EQ((*defaults)[i]->displayImage(), nullptr);
            EXPECT_EQ((*defaults)[i]->subtitleString(), std::nullopt);
        }
    }
    // A configured selection does not filter the options; all ten items stay offered.
    auto modes = options(configured)->allItems();
    EXPECT_EQ(modes.size(), 10u);
}

TEST_F(IntentHandlerTest, theHandlerOfAnyIntentIsItself) {
    class OtherIntent : public intents::Intent {
        const intents::IntentDescription& intentDescription() const override {
            static const intents::IntentDescription none{"OtherIntent", {}};
            return none;
        }
    };
    EXPECT_EQ(handler->handlerForIntent(ConfigurationIntent()), handler);
    // An intent type the handler knows nothing about still gets the same handler back.
    EXPECT_EQ(handler->handlerForIntent(OtherIntent()), handler);
}

// The system may ask on several threads at once, the first requests of the process among them.
TEST_F(IntentHandlerTest, concurrentFirstRequestsGetEqualCollections) {
    constexpr int kThreads = 6;
    // The latch releases all six threads together, so they race on the first build of the table.
    std::latch start(kThreads);
    std::vector<std::shared_ptr<intents::ObjectCollection>> answers(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            handler->provideLaunchModesOptionsCollection(ConfigurationIntent(),
                                                         [&, t](auto collection, auto) { answers[t] = collection; });
        });
    }
    for (auto& thread : threads) thread.join();
    // Even under the race, the names are localised once: 10 plus 2 titles for each of the six
    // calls, 22 in all.
    EXPECT_EQ(lookups(), 10u + 2u * kThreads);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_TRUE(answers[t]) << t;
        EXPECT_EQ(*answers[t], *answers[0]) << t;
    }
}

}  // namespace
