// The application's system services: links, activation changes, idle timer, icons, brightness, haptics,
// user activities, store review and tracking permission.
#include "TestPhone.h"
#include "UiTestSupport.h"

#include "ui/Application.h"
#include "ui/ImpactFeedbackGenerator.h"
#include "ui/NotificationFeedbackGenerator.h"
#include "ui/Screen.h"
#include "ui/SelectionFeedbackGenerator.h"
#include "ui/UserActivity.h"

#include "store/ReviewController.h"
#include "tracking/TrackingManager.h"

#include <thread>

namespace {

using namespace uitest;
using Lines = std::vector<std::string>;

TEST_F(UiTest, EveryLinkGoesToTheSystemWhichHandsOwnLinksBackThroughTheRunLoop) {
    launch();
    calls().clear();
    inApp([&] {
        auto& app = ui::Application::shared();
        auto completion = [](bool opened) { calls().push_back(opened ? "opened" : "refused"); };
        app.open(*foundation::URL::fromString("torchlet://sos"), {}, completion);
        app.open(*foundation::URL::fromString(ui::Application::openSettingsURLString));
        app.open(*foundation::URL::fromString("https://en.example.org/wiki/Light_painting"));
        EXPECT_TRUE(calls().empty());
    });
    device->runUntilIdle();
    // The completion comes after the app's handler has had the link.
    EXPECT_EQ(calls(), (Lines{"delegate openURL torchlet://sos", "opened"}));
    EXPECT_EQ(device->trace().linesOfKind("open"),
              (Lines{"torchlet://sos", "app-settings:", "https://en.example.org/wiki/Light_painting"}));
}

TEST_F(UiTest, TheSystemLaunchesTheProgramOfALinksSchemeWithTheLinkWhenItDoesNotRun) {
    ASSERT_TRUE(device->openLink(*foundation::URL::fromString("torchlet://color")));
    device->runUntilIdle();
    ASSERT_NE(device->running("Torchlet"), nullptr);
    EXPECT_EQ(calls(), (Lines{"delegate didFinishLaunchingWithOptions", "First viewDidLoad", "First viewWillAppear",
                              "First viewDidAppear", "delegate openURL torchlet://color",
                              "delegate applicationDidBecomeActive"}));
}

TEST(BareProcess, RefusesEveryLinkWithoutADevice) {
    TestPhone phone;
    std::vector<bool> answers;
    ui::Application::shared().open(*foundation::URL::fromString("torchlet://sos"), {},
                                   [&](bool opened) { answers.push_back(opened); });
    phone.process().runLoop().runUntilIdle();
    EXPECT_EQ(answers, (std::vector<bool>{false}));
}

TEST_F(UiTest, BackgroundForegroundAndLinksWhileInTheBackground) {
    launch();
    calls().clear();
    device->background("Torchlet");
    device->runUntilIdle();
    EXPECT_EQ(calls(), (Lines{"delegate applicationWillResignActive", "delegate applicationDidEnterBackground"}));
    calls().clear();
    ASSERT_TRUE(device->open("Torchlet", "torchlet://color"));
    device->runUntilIdle();
    EXPECT_EQ(calls(), (Lines{"delegate applicationWillEnterForeground", "delegate openURL torchlet://color",
                              "delegate applicationDidBecomeActive"}));
    calls().clear();
    device->foreground("Torchlet");
    device->shortcut("Torchlet", "quick");
    device->activity("Torchlet", "act");
    device->runUntilIdle();
    EXPECT_EQ(calls(), (Lines{"delegate performActionForShortcutItem quick", "delegate continueUserActivity act"}));
    EXPECT_FALSE(device->open("Torchlet", "not a link"));
}

TEST_F(UiTest, ScreenBrightnessIdleTimerHapticsAndActivitiesAreTraced) {
    device->profile().screenBrightness = 0.25f;
    launch();
    inApp([&] {
        auto& screen = ui::Screen::main();
        EXPECT_EQ(screen.brightness(), 0.25);
        screen.setBrightness(1.5);
        EXPECT_EQ(screen.brightness(), 1.0);
        ui::Application::shared().setIdleTimerDisabled(true);
        ui::ImpactFeedbackGenerator impact;
        impact.prepare();
        impact.impactOccurred();
        ui::SelectionFeedbackGenerator().selectionChanged();
        ui::NotificationFeedbackGenerator().notificationOccurred(ui::NotificationFeedbackType::warning);
        auto activity = std::make_shared<ui::UserActivity>("com.example.open");
        activity->setTitle("Open it");
        activity->becomeCurrent();
        EXPECT_TRUE(activity->isCurrent());
    });
    const auto& t = device->trace();
    EXPECT_EQ(t.linesOfKind("brightness"), (Lines{"1.000"}));
    EXPECT_EQ(t.linesOfKind("idle-timer"), (Lines{"disabled"}));
    EXPECT_EQ(t.linesOfKind("haptic"), (Lines{"impact medium", "selection", "notification warning"}));
    EXPECT_EQ(t.linesOfKind("activity"), (Lines{"com.example.open Open it"}));
}

TEST_F(UiTest, AlternateIconAnswersThroughTheRunLoopWithTheDevicesVerdict) {
    struct Case {
        bool refuses;
        Lines icons;
        bool error;
    };
    for (const Case& c : {Case{false, {"dawnAppIcon"}, false}, Case{true, {}, true}}) {
        device->profile().refusesIconChange = c.refuses;
        launch();
        device->trace().clear();
        std::optional<bool> gotError;
        inApp([&] {
            ui::Application::shared().setAlternateIconName("dawnAppIcon", [&](const std::optional<ui::Error>& e) {
                gotError = e.has_value();
            });
            EXPECT_FALSE(gotError);
        });
        device->runUntilIdle();
        EXPECT_EQ(gotError, c.error);
        EXPECT_EQ(device->trace().linesOfKind("icon"), c.icons);
    }
}

TEST_F(UiTest, StoreReviewIsTracedOnlyWhereAvailable) {
    for (bool available : {true, false}) {
        device->profile().reviewAvailable = available;
        launch();
        device->trace().clear();
        inApp([] { store::ReviewController::requestReview(); });
        EXPECT_EQ(device->trace().linesOfKind("review"), available ? Lines{"requested"} : Lines{});
    }
}

TEST_F(UiTest, TrackingAnswerArrivesOnAnotherThroughTheRunLoopAndIsAskedOnce) {
    device->profile().trackingAuthorized = false;
    launch();
    std::vector<tracking::AuthorizationStatus> answers;
    std::vector<std::thread::id> threads;
    inApp([&] {
        EXPECT_TRUE(tracking::TrackingManager::isAvailable());
        for (int i = 0; i < 2; ++i)
            tracking::TrackingManager::requestTrackingAuthorization([&](tracking::AuthorizationStatus s) {
                answers.push_back(s);
                threads.push_back(std::this_thread::get_id());
            });
        EXPECT_TRUE(answers.empty());
    });
    device->runUntilIdle();
    EXPECT_EQ(answers, (std::vector{tracking::AuthorizationStatus::denied, tracking::AuthorizationStatus::denied}));
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_EQ(device->trace().linesOfKind("tracking"), (Lines{"denied"}));
}

}  // namespace
