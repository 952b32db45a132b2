// The app's intents and shortcut as the system runs and offers them.
#include "AppMode.h"
#include "AppShortcuts.h"
#include "ArrangedApp.h"
#include "OpenAppIntent.h"
#include "SimpleOpenIntent.h"

#include "appintents/Offers.h"
#include "ui/SystemEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

using namespace arranged;

// The position of the first trace line that is exactly `line` (without its time), or -1.
std::ptrdiff_t positionOf(AppHarness& h, const std::string& line) {
    // Each line is compared after its first space, which removes the time stamp. A line with no
    // space is compared whole, because npos + 1 wraps to 0.
    const auto& lines = h.traceLines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].substr(lines[i].find(' ') + 1) == line) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

TEST(OpenAppIntentRun, EachModeOpensItsOwnLinkAndStartsThroughTheRouting) {
    struct Case {
        const char* arguments;  // what the intent is run with; none: the parameter's default
        const char* link;
    };
    // The empty arguments string uses the parameter's default, which opens the simple LED link.
    const Case cases[] = {
        {"", "torchlet://simple-led"},
        {" mode=simpleLed", "torchlet://simple-led"},
        {" mode=stroboscopeLed", "torchlet://stroboscope-led"},
        {" mode=sosLed", "torchlet://sos-led"},
        {" mode=simple", "torchlet://simple"},
        {" mode=color", "torchlet://color"},
        {" mode=colorchanginglamp", "torchlet://colorchanginglamp"},
        {" mode=graffiti", "torchlet://graffiti"},
        {" mode=stroboscope", "torchlet://stroboscope"},
        {" mode=sos", "torchlet://sos"},
    };
    for (Arrangement a : {Arrangement::ledRoot, Arrangement::screenRoot}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(name(a)) + ", intent OpenAppIntent" + c.arguments);
            // Every link the intent opens must be one the routing knows; the route supplies the
            // expected notification and mode.
            const ModeRoute* route = routes::forLink(c.link);
            ASSERT_TRUE(route);
            ArrangedApp t;
            t.arrange(a);
            PostLog log;
            t.h.play(std::string("intent OpenAppIntent") + c.arguments);
            t.h.play("wait 1");
            // Exactly one link is opened per intent run.
            EXPECT_EQ(t.h.trace("open"), Strings{c.link});
            EXPECT_EQ(*log.posts, Strings{std::string(route->notification)});  // by the link handler, no sender
            EXPECT_EQ(t.frontMode(), route->mode);
            // Perform ends only once the link has come back and started the mode.
            const auto done = positionOf(t.h, "intent OpenAppIntent done");
            // The mode's own start event, not an ad placement's that a new screen may log later.
            std::string started;
            // Keeps the last view_item event seen.
            for (const auto& e : t.h.trace("event"))
                if (e.starts_with("view_item ")) started = e;
            ASSERT_FALSE(started.empty());
            // Both positions come from the full trace, so "done" must come strictly after the
            // mode's start event.
            EXPECT_GT(done, positionOf(t.h, "event " + started));
        }
    }
}

TEST(OpenAppIntentRun, BringsTheAppForwardFirstLaunchingItWhenItDoesNotRun) {
    for (const char* before : {"quit", "background"}) {
        SCOPED_TRACE(before);
        ArrangedApp t;
        t.arrange(Arrangement::ledRoot);
        t.h.play(before);
        t.h.clearTrace();
        t.h.play("intent OpenAppIntent mode=color");
        t.h.play("wait 1");
        ASSERT_TRUE(t.h.running());
        EXPECT_EQ(ui::Application::shared().applicationState(), ui::ApplicationState::active);
        // A launch is traced only when the app had quit. A backgrounded app is brought forward
        // without one.
        EXPECT_EQ(t.h.trace("launch"), std::string(before) == "quit" ? Strings{"Torchlet"} : Strings{});
        EXPECT_EQ(t.h.trace("open"), Strings{"torchlet://color"});
        EXPECT_EQ(t.frontMode(), LightMode::color);
    }
}

TEST(OpenAppIntentRun, ARefusedOpenStillEndsWithTheEmptyResultAndNoError) {
    ArrangedApp t;
    t.arrange(Arrangement::ledRoot);
    // The system refuses every link, so the intent's open returns false.
    t.h.device.system().openLink = [](const foundation::URL&) { return false; };
    PostLog log;
    t.h.play("intent OpenAppIntent mode=sos");
    t.h.play("wait 1");
    EXPECT_EQ(t.h.trace("intent"), (Strings{"OpenAppIntent mode=sos", "OpenAppIntent done"}));
    EXPECT_TRUE(log.posts->empty());
    EXPECT_TRUE(t.h.trace("log").empty());
    // A refused open leaves the arrangement untouched: the same root and nothing presented.
    EXPECT_EQ(t.h.root(), t.rootBefore);
    EXPECT_FALSE(t.h.presented());
}

// An LED strobe runs in the app; the intent runs in the app or in the widget extension.
struct SimpleOpenIntentRun : ::testing::Test, ArrangedApp {
    // One entry per lights-off post, recording whether that post carried a sender.
    std::shared_ptr<std::vector<bool>> posts = std::make_shared<std::vector<bool>>();  // with a sender?

    // Starts an LED strobe through its link before observing. The trace is cleared last, so tests
    // see only the intent's effects.
    void SetUp() override {
        arrange(Arrangement::ledRoot);
        h.play("open torchlet://stroboscope-led");
        h.play("wait 1");
        foundation::NotificationCenter::defaultCenter().addObserver(
            posts, "allLEDLightOff", nullptr, [p = posts.get()](const foundation::Notification& n) { p->push_back(n.sender); });
        h.clearTrace();
    }
};

TEST_F(SimpleOpenIntentRun, InTheAppPostsOnceWithNoSenderAndTheStrobeStops) {
    h.play("intent SimpleOpenIntent");
    // Run in the app, the intent posts once with no sender.
    EXPECT_EQ(*posts, std::vector<bool>{false});
    EXPECT_EQ(h.trace("intent"), (Strings{"SimpleOpenIntent", "SimpleOpenIntent done"}));
    h.clearTrace();
    h.play("wait 2");
    // Two seconds of virtual time with no torch lines show the strobe stopped.
    EXPECT_TRUE(h.trace("torch").empty());
}

TEST_F(SimpleOpenIntentRun, InTheWidgetExtensionItReachesNobody) {
    h.play("intent SimpleOpenIntent in=widget");
    EXPECT_NE(h.device.running(torchlet::Simulator::kWidgetExtension), nullptr);
    EXPECT_EQ(h.trace("intent"), (Strings{"SimpleOpenIntent in Torchlet_Widget_Extension", "SimpleOpenIntent done"}));
    // A post made in the extension's process reaches no observer in the app, so the app's strobe
    // keeps running.
    EXPECT_TRUE(posts->empty());
    h.play("wait 2");
    EXPECT_FALSE(h.trace("torch").empty());  // still strobing
}

TEST(AppIntentsBelowSixteen, TheAppWorksDonatesActivitiesAndOffersNoIntents) {
    for (const char* os : {"13.0", "14.8", "15.7", "16.0"}) {
        SCOPED_TRACE(os);
        // A string comparison: "13.0", "14.8" and "15.7" sort before "16", but "16.0" does not,
        // because "16" is a prefix of it.
        const bool below = std::string(os) < "16";
        ArrangedApp t;
        t.arrange(Arrangement::ledRoot, (std::string("os=") + os).c_str());
        t.h.play("open torchlet://sos-led");
        t.h.play("wait 1");
        EXPECT_EQ(t.frontMode(), LightMode::sosLED);
        // Below 16 the app donates activities; from 16 on it donates none.
        EXPECT_EQ(t.h.trace("activity").empty(), !below);
        t.h.play("shortcuts");
        EXPECT_EQ(t.h.trace("phrase").empty(), below);
        for (const char* line : {"intent OpenAppIntent mode=sos", "intent SimpleOpenIntent"}) {
            if (below) {
                // Below 16 the simulator refuses intent lines; from 16 on it accepts them.
                EXPECT_THROW(t.h.play(line), torchlet::ScenarioError) << line;
            } else {
                EXPECT_NO_THROW(t.h.play(line)) << line;
            }
        }
        EXPECT_EQ(t.h.trace("intent").empty(), below);
    }
}

TEST(IntentCommand, RefusesWhatTheSystemCannotRunWithOneClearLineAndNothingHappens) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"intent OpenAppIntent mode=stroboscope-led", "'stroboscope-led' is no value of mode (simpleLed, "},
        {"intent OpenAppIntent mode=StroboscopeLed", "'StroboscopeLed' is no value of mode"},
        {"intent OpenAppIntent mode=", "'' is no value of mode"},
        {"intent OpenAppIntent level=1", "OpenAppIntent has no parameter 'level'"},
        {"intent CloseAppIntent", "Torchlet has no app intent 'CloseAppIntent' (it has OpenAppIntent, SimpleOpenIntent)"},
        {"intent OpenAppIntent in=widget", "Torchlet_Widget_Extension has no app intent 'OpenAppIntent'"},
        {"intent SimpleOpenIntent in=watch", "in takes app|widget, not 'watch'"},
        {"intent", "usage: intent NAME"},
    };
    // One arranged app serves every case. This only holds because a refused line must leave the
    // trace empty.
    ArrangedApp t;
    t.arrange(Arrangement::ledRoot);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            t.h.play(c.line);
            // Reaching this line means the simulator accepted a line it should have refused.
            ADD_FAILURE() << "taken";
        } catch (const torchlet::ScenarioError& e) {
            // Only a fragment of the message is matched, so the listed alternatives may continue
            // after it.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        EXPECT_TRUE(t.h.traceLines().empty());
    }
}

// Matching is exact: case-sensitive, with no hyphen forms and no trimming of spaces.
TEST(AppModeType, RawValuesMatchExactly) {
    const std::pair<const char*, std::optional<AppMode>> cases[] = {
        {"stroboscopeLed", AppMode::stroboscopeLed},
        {"sos", AppMode::sos},
        {"stroboscope-led", std::nullopt},
        {"StroboscopeLed", std::nullopt},
        {"", std::nullopt},
        {"stroboscopeLed ", std::nullopt},
    };
    for (const auto& [raw, expected] : cases) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(AppMode::fromRawValue(raw), expected);
    }
    // stroboscopeLed is second in the case order, so its value is 1.
    EXPECT_EQ(AppMode::fromRawValue("stroboscopeLed")->value(), 1);
}

TEST(AppModeType, AllCasesAndTheSupportedValuesListTheNineModesLEDFirst) {
    const std::vector<std::string> order{"simpleLed",         "stroboscopeLed", "sosLed",      "simple", "color",
                                         "colorchanginglamp", "graffiti",       "stroboscope", "sos"};
    std::vector<std::string> all, supported;
    for (AppMode m : AppMode::allCases()) all.emplace_back(m.rawValue());
    // The intent's supported values must list the modes in the same order as allCases.
    for (const auto& v : OpenAppIntent().mode.supportedValues()) supported.push_back(v.rawValue);
    EXPECT_EQ(all, order);
    EXPECT_EQ(supported, order);
    // Every mode's link is one the routing knows.
    for (AppMode m : AppMode::allCases()) EXPECT_TRUE(routes::forLink("torchlet://" + std::string(m.route()))) << m.rawValue();
}

// Four threads alternate between the two lazily made statics. Equal addresses show each was built
// once, whichever thread got there first.
TEST(AppModeType, DisplayRepresentationsAreMadeOnceWhicheverThreadAsksFirst) {
    std::vector<const void*> seen(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] {
            seen[i] = i % 2 ? static_cast<const void*>(&AppMode::caseDisplayRepresentations())
                            : static_cast<const void*>(&OpenAppIntent::title());
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(seen[1], &AppMode::caseDisplayRepresentations());
    EXPECT_EQ(seen[3], seen[1]);
    EXPECT_EQ(seen[0], &OpenAppIntent::title());
    EXPECT_EQ(seen[2], seen[0]);
    // One display representation per mode.
    EXPECT_EQ(AppMode::caseDisplayRepresentations().size(), 9u);
}

TEST(AppShortcutsProvider, OneShortcutWithFivePhrasesThirdAndFourthWithoutMode) {
    auto shortcuts = AppShortcuts::appShortcuts();
    ASSERT_EQ(shortcuts.size(), 1u);
    const auto& shortcut = shortcuts.front();
    auto* intent = dynamic_cast<OpenAppIntent*>(shortcut.intent.get());
    ASSERT_TRUE(intent);
    // The single shortcut runs the intent with its default mode, simpleLed.
    EXPECT_EQ(intent->mode.value(), AppMode::simpleLed);
    // Keys shown as they are: each phrase once per mode, phrase by phrase.
    const appintents::TextLookup keys{"Torchlet", [](const appintents::LocalizedStringResource& r) { return r.key; }};
    const auto phrases = appintents::spokenPhrases(shortcut, keys);
    // Five phrases times nine modes gives 45. They are grouped phrase by phrase, so index 9k is
    // phrase k for the first mode.
    ASSERT_EQ(phrases.size(), 5u * 9u);
    EXPECT_EQ(
        (Strings{phrases[0], phrases[9], phrases[18], phrases[27], phrases[36]}),
        (Strings{"Start Torchlet in mode.Simple.LED Mode", "Open Torchlet in mode.Simple.LED Mode",
                 "Start mode.Simple.LED in Torchlet", "Open mode.Simple.LED in Torchlet", "Torchlet mode.Simple.LED Mode"}));
    // Index 8 is the first phrase with the ninth and last mode, SOS.
    EXPECT_EQ(phrases[8], "Start Torchlet in mode.SOS Mode");
    // The summary fills in the intent's current mode, shown by its key.
    EXPECT_EQ(appintents::summaryText(OpenAppIntent::parameterSummary(), *intent, keys), "Open mode.Simple.LED");
}

TEST(AppIntentRegistry, BothIntentsShowTheOpenTitleAndOnlyOpenAppIntentIsOffered) {
    AppHarness h;
    const auto* app = h.device.appIntents(torchlet::Simulator::kApp);
    const auto* widget = h.device.appIntents(torchlet::Simulator::kWidgetExtension);
    ASSERT_TRUE(app && widget);
    const auto* open = app->intent("OpenAppIntent");
    const auto* simple = app->intent("SimpleOpenIntent");
    ASSERT_TRUE(open && simple);
    // Both intents share the open title, open the app when run, and are allowed without
    // authentication.
    for (const auto* type : {open, simple}) {
        EXPECT_EQ(type->title.key, "openShortcut.title");
        EXPECT_TRUE(type->openAppWhenRun);
        EXPECT_EQ(type->authenticationPolicy, appintents::AuthenticationPolicy::alwaysAllowed);
    }
    EXPECT_TRUE(open->isDiscoverable);
    EXPECT_FALSE(simple->isDiscoverable);
    // SimpleOpenIntent is not discoverable and has no summary, description or parameters.
    EXPECT_FALSE(simple->parameterSummary || simple->description);
    EXPECT_TRUE(simple->parameters.empty());
    ASSERT_TRUE(app->shortcutsProvider());
    EXPECT_EQ(app->shortcutsProvider()->shortcutTileColor(), appintents::ShortcutTileColor::tangerine);
    // The widget extension declares the control's intent and nothing else.
    ASSERT_EQ(widget->intents().size(), 1u);
    EXPECT_EQ(widget->intents().front().name, "SimpleOpenIntent");
    EXPECT_FALSE(widget->shortcutsProvider());
}

}  // namespace
