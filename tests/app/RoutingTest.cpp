/*
 * Checks that links, quick actions and continued user activities bring the right light screen to
 * the front and start the right mode. Arranged apps put the LED screen and the screen light in
 * different root and presented orders. PostLog records the mode notifications posted while it
 * lives. The tests check that the root never changes and that the other screen is dismissed or the
 * wanted one presented. A request that arrives mid-transition runs once, after the transition
 * ends. Input that matches no route is still reported as handled but changes nothing.
 */
#include "ArrangedApp.h"
#include "ScreenModeSelectionViewController.h"

#include "ui/SystemEvents.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using namespace arranged;

// Mixes ArrangedApp into the fixture, so TEST_F bodies reach arrange, h, front, frontMode,
// rootBefore and presentedBefore directly.
struct RoutingTest : ::testing::Test, ArrangedApp {};

TEST(Routing, EachLinkBringsItsScreenForwardAndStartsItsMode) {
    // The lambda gets a freshly arranged app and one mode route, and checks that route's link
    // against that arrangement.
    forEveryArrangementAndRoute([](ArrangedApp& t, const ModeRoute& route) {
        // Created just before the link is opened, so only posts caused by the link are recorded.
        PostLog log;
        t.h.play("open " + std::string(route.link));
        EXPECT_EQ(*log.posts, Strings{std::string(route.notification)});  // once, with no sender
        const bool wantScreen = route.screen == LightScreen::screenLight;
        // True when the wanted screen is already the root; then the presented screen must go
        // rather than a new one come in.
        const bool wantedIsRoot =
            wantScreen ? isExactly<ScreenViewController>(t.rootBefore) : isExactly<LEDViewController>(t.rootBefore);
        // A dismissal is not animated: the root is back on screen before any time has passed.
        if (wantedIsRoot) {
            // Checked before the wait below, so a dismissal that needed time would fail here.
            EXPECT_TRUE(t.rootBefore->isAppeared());
        }
        t.h.play("wait 1");

        EXPECT_EQ(t.h.root(), t.rootBefore);  // the root never changes
        if (wantedIsRoot) {
            EXPECT_FALSE(isLightScreen(t.h.presented()));  // the other one, if any, was dismissed
        } else if (isLightScreen(t.presentedBefore)) {
            EXPECT_EQ(t.h.presented(), t.presentedBefore);  // already in front: no second segue
        } else {
            // Neither the root nor the presented screen was the wanted one, so it must now be
            // presented over the root.
            EXPECT_TRUE(wantScreen ? isExactly<ScreenViewController>(t.h.presented())
                                   : isExactly<LEDViewController>(t.h.presented()));
        }
        // However the screen got to the front, the route's mode must be what runs there.
        EXPECT_TRUE(t.runsInFront(route));
    });
}

// A request that comes while a light screen is on its way in or out (the button that leads to the other
// screen was just tapped) waits until the transition has ended; then the mode asked for runs once, on the
// screen that stays in front, and a screen that left is gone rather than running a mode unseen.
TEST(Routing, ARequestDuringATransitionWaitsAndRunsOnceOnTheScreenThatStays) {
    forEveryArrangementAndRoute([](ArrangedApp& t, const ModeRoute& route) {
        // A weak reference, so the test itself does not keep the leaving screen alive.
        const std::weak_ptr<ui::ViewController> leaving = t.presentedBefore;
        // Drops the fixture's own strong reference; while it was held, leaving.expired() below
        // could never be true.
        t.presentedBefore.reset();
        // Taps the button that leads away from whichever light screen is in front, starting a
        // transition to the other one.
        t.h.play(isExactly<LEDViewController>(t.front()) ? "tap screenModeButton" : "tap backButton");
        // A short wait leaves the transition still under way when the link arrives.
        t.h.play("wait 0.1");
        // Created after the tap, so posts caused by the tap itself are not counted.
        PostLog log;
        t.h.play("open " + std::string(route.link));
        EXPECT_TRUE(log.posts->empty()) << "nothing is posted while a light screen comes or goes";
        t.h.play("wait 1");

        // After the transition the request runs exactly once.
        EXPECT_EQ(*log.posts, Strings{std::string(route.notification)});
        EXPECT_TRUE(t.runsInFront(route));
        EXPECT_TRUE(leaving.expired()) << "the screen that left is gone";
    });
}

// Of two requests in one transition the last one asked for runs, once. The quick action's answer comes
// when its mode has started, or when a later request has taken its place.
TEST_F(RoutingTest, OfTwoRequestsInOneTransitionTheLastRuns) {
    arrange(Arrangement::ledOverScreen);
    h.play("tap screenModeButton");
    h.play("wait 0.1");
    PostLog log;
    std::vector<bool> answers;
    // The LED quick action comes during the transition, so it is held and no answer is given yet.
    h.delegate().performActionForShortcutItem(ui::Application::shared(), {"com.quorvane.torchlethd.ledmode", ""},
                                              [&](bool succeeded) { answers.push_back(succeeded); });
    EXPECT_TRUE(answers.empty());
    h.play("open torchlet://sos-led");
    // The later link takes the quick action's place, and the held quick action is answered true at
    // once, before any waiting.
    EXPECT_EQ(answers, std::vector<bool>{true});
    h.play("wait 1");
    // Only the SOS LED notification is posted, so the LED mode of the quick action never started.
    EXPECT_EQ(*log.posts, Strings{"initSOSLEDMode"});
    EXPECT_TRUE(isExactly<LEDViewController>(front()));
    EXPECT_EQ(frontMode(), LightMode::sosLED);
    // Still one answer: the held quick action is not answered a second time.
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(RoutingTest, TheColourChangingLampFromALinkIsNotAMenuChoice) {
    arrange(Arrangement::ledRoot, "os=15.0");  // a system that donates activities
    h.play("open torchlet://colorchanginglamp");
    auto screen = std::dynamic_pointer_cast<ScreenViewController>(h.presented());
    ASSERT_TRUE(screen);
    // The link's mode runs on the screen light presented over the LED root.
    EXPECT_EQ(screen->activeLightMode, LightMode::colorChanging);
    // The screen light's view load starts (and donates) its own start-up mode; the lamp comes right after.
    EXPECT_EQ(h.trace("event"), (Strings{"view_item item_name=screen-simple", "view_item item_name=screen-color-changing"}));
    // No activity trace line names the link's own activity, so the lamp is not donated as a menu
    // choice would be.
    for (const auto& line : h.trace("activity")) EXPECT_EQ(line.find("openColorchanginglamp"), std::string::npos) << line;
}

// Whatever a light screen shows over itself (a seizure warning, the settings popover) leaves with it,
// and what the root shows does not keep the segue from running: the wanted screen ends in front.
TEST(Routing, AnAlertOrPopoverOverTheScreensDoesNotStopALink) {
    // cover holds the commands played after launch to put something over the light screens;
    // screenLightRoot is the expected root type, and mode the mode expected in front.
    struct Case {
        const char* name;
        const char* device;
        const char* startupMode;
        Strings cover;
        const char* link;
        bool screenLightRoot;
        LightMode mode;
    };
    const Case cases[] = {
        {"LED warning, LED over root screen light",
         "idiom=phone",
         "simple",
         {"open torchlet://stroboscope-led"},
         "torchlet://color",
         true,
         LightMode::color},
        {"popover, screen light over root LED",
         "idiom=pad width=regular",
         "simple-led",
         {"open torchlet://color", "wait 1", "tap settingsButton"},
         "torchlet://sos-led",
         false,
         LightMode::sosLED},
        {"LED warning over root LED",
         "idiom=phone",
         "simple-led",
         {"open torchlet://stroboscope-led"},
         "torchlet://sos",
         false,
         LightMode::sos},
        {"popover over root screen light",
         "idiom=pad width=regular",
         "color",
         {"tap settingsButton"},
         "torchlet://sos-led",
         true,
         LightMode::sosLED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh harness per case, so one case's covering view cannot carry into the next.
        AppHarness h;
        h.play(std::string("device camera=torch camera-access=authorized ") + c.device);
        h.play(std::string("settings showSeizureWarning-Screen=false start_with_lights_on=false startup_mode=") + c.startupMode);
        h.play("launch");
        for (const auto& line : c.cover) h.play(line);
        h.play("wait 1");
        // Precondition: the front view controller is not a light screen, so the link starts from a
        // covered state.
        ASSERT_FALSE(isLightScreen(ui::system::frontViewController()));  // something covers the light screens
        const auto root = h.root();

        h.play(std::string("open ") + c.link);
        h.play("wait 1");
        const auto front = ui::system::frontViewController();
        EXPECT_EQ(h.root(), root);
        EXPECT_EQ(isExactly<ScreenViewController>(root), c.screenLightRoot);
        ASSERT_TRUE(isLightScreen(front));
        // The screen light's mode is read from the controller, the LED mode from the shared LED
        // screen state.
        if (auto screen = std::dynamic_pointer_cast<ScreenViewController>(front)) {
            EXPECT_EQ(screen->activeLightMode, c.mode);
        } else {
            EXPECT_EQ(LEDScreenState::current().ledMode, c.mode);
        }
        // The front is the root exactly when nothing is presented.
        EXPECT_EQ(front == root, !h.presented());
        // The front screen's type agrees with the screen that the expected mode's route names.
        EXPECT_EQ(isExactly<ScreenViewController>(front), routes::of(c.mode).screen == LightScreen::screenLight);
    }
}

TEST_F(RoutingTest, ALinkLeavesTheOpenModeMenuAlone) {
    arrange(Arrangement::screenRoot);
    h.play("tap modeSelectionButton");
    h.play("wait 1");
    auto screen = std::dynamic_pointer_cast<ScreenViewController>(h.root());
    ASSERT_TRUE(screen);
    // Precondition: the mode menu is showing before the link arrives.
    ASSERT_FALSE(screen->screenModeSelectionViewController->view()->isHidden());
    h.play("open torchlet://colorchanginglamp");
    h.play("wait 1");
    EXPECT_EQ(screen->activeLightMode, LightMode::colorChanging);
    EXPECT_FALSE(screen->screenModeSelectionViewController->view()->isHidden());  // a menu choice would close it
}

TEST_F(RoutingTest, LinksThatMatchNoRouteDoNothingAndAreStillTaken) {
    arrange(Arrangement::ledRoot);
    const auto modeBefore = frontMode();
    PostLog log;
    // Each text differs from a route's link by case, a trailing slash, a query, the scheme, or
    // missing slashes, or it is the bare scheme, so none matches a route.
    for (const char* link : {"torchlet://", "torchlet://SOS", "torchlet://sos/", "torchlet://Simple-LED", "flashlight://sos",
                             "torchlet://sos?x=1", "torchlet:sos"}) {
        SCOPED_TRACE(link);
        // openURL returns true for each of them: the link is taken even though it leads nowhere.
        EXPECT_TRUE(h.delegate().openURL(ui::Application::shared(), *foundation::URL::fromString(link), {}));
        h.play("wait 1");
        EXPECT_EQ(h.root(), rootBefore);
        EXPECT_EQ(h.presented(), presentedBefore);
    }
    EXPECT_TRUE(log.posts->empty());
    // Nothing posted and the same mode in front: unmatched links leave every state as it was.
    EXPECT_EQ(frontMode(), modeBefore);
}

TEST_F(RoutingTest, TheLEDQuickActionAlwaysStartsTheSteadyLight) {
    // Each start runs a different LED or screen mode first, so the quick action must switch to the
    // steady LED mode from each of them.
    for (const char* before : {"torchlet://sos-led", "torchlet://stroboscope-led", "torchlet://sos"}) {
        SCOPED_TRACE(before);
        h.play("launch");
        h.play(std::string("open ") + before);
        h.play("wait 1");
        h.play("shortcut com.quorvane.torchlethd.ledmode");
        h.play("wait 1");
        EXPECT_TRUE(isExactly<LEDViewController>(front()));
        EXPECT_EQ(LEDScreenState::current().ledMode, LightMode::simpleLED);
    }
}

TEST_F(RoutingTest, TheScreenQuickActionStartsTheSimpleScreenLight) {
    arrange(Arrangement::ledRoot);
    // Starting from the LED root, the screen quick action must bring the screen light forward in
    // its simple mode.
    h.play("shortcut com.quorvane.torchlethd.screenmode");
    h.play("wait 1");
    auto screen = std::dynamic_pointer_cast<ScreenViewController>(front());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->activeLightMode, LightMode::simple);
}

TEST_F(RoutingTest, TheQuickActionReportsWhetherItWasHandled) {
    arrange(Arrangement::ledRoot);
    for (const auto& [type, handled] :
         {std::pair{"com.quorvane.torchlethd.ledmode", true}, std::pair{"com.quorvane.torchlethd.screenmode", true},
          std::pair{"com.quorvane.torchlethd.unknown", false}}) {
        SCOPED_TRACE(type);
        std::vector<bool> answers;
        h.delegate().performActionForShortcutItem(ui::Application::shared(), {type, ""},
                                                  [&](bool succeeded) { answers.push_back(succeeded); });
        // The answer is checked right after the call, with no wait, so it is given at once; an
        // unknown type gets false.
        EXPECT_EQ(answers, std::vector<bool>{handled});
    }
}

TEST_F(RoutingTest, ContinuedActivitiesStartTheirModes) {
    arrange(Arrangement::ledRoot);
    for (const auto& route : routes::modes()) {
        SCOPED_TRACE(route.activityType);
        PostLog log;
        // Each route's activity type, continued as a user activity, must post that route's
        // notification and put its mode in front.
        h.play("activity " + std::string(route.activityType));
        h.play("wait 1");
        EXPECT_EQ(*log.posts, Strings{std::string(route.notification)});
        EXPECT_EQ(frontMode(), route.mode);
    }
}

TEST_F(RoutingTest, UnknownActivitiesAreTakenAndDoNothing) {
    arrange(Arrangement::screenOverLED);
    PostLog log;
    for (const char* type :
         {"com.quorvane.torchlet.opensos", "com.quorvane.torchlet.openSOS.led", "NSUserActivityTypeBrowsingWeb"}) {
        // Each type differs from a route's activity type, yet continueUserActivity still returns
        // true.
        EXPECT_TRUE(h.delegate().continueUserActivity(ui::Application::shared(), std::make_shared<ui::UserActivity>(type), {}));
    }
    h.play("wait 1");
    EXPECT_TRUE(log.posts->empty());
    // Nothing posted and the presented screen kept: unknown activities change nothing.
    EXPECT_EQ(h.presented(), presentedBefore);
}

TEST_F(RoutingTest, ALaunchThroughALinkStartsTheLinkedMode) {
    h.play("settings startup_mode=simple-led showSeizureWarning-Screen=false");
    // The start-up mode makes the LED screen the root, and the launch link then presents the
    // screen light over it in strobe mode.
    h.play("launch url=torchlet://stroboscope");
    h.play("wait 1");
    auto screen = std::dynamic_pointer_cast<ScreenViewController>(h.presented());
    ASSERT_TRUE(screen);
    EXPECT_TRUE(isExactly<LEDViewController>(h.root()));
    EXPECT_EQ(screen->activeLightMode, LightMode::strobe);
}

}  // namespace
