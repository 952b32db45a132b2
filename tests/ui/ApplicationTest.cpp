// The application's system services: links, activation changes, idle timer, icons, brightness, haptics,
// user activities, store review and tracking permission.
#include "TempFolder.h"
#include "TestPhone.h"
#include "UiTestSupport.h"

#include "av/CameraProfile.h"
#include "av/CaptureDevice.h"

#include "ui/Application.h"
#include "ui/Image.h"
#include "ui/ImpactFeedbackGenerator.h"
#include "ui/NotificationFeedbackGenerator.h"
#include "ui/Screen.h"
#include "ui/SelectionFeedbackGenerator.h"
#include "ui/UserActivity.h"

#include "ui/UIProfile.h"

#include "foundation/PropertyList.h"
#include "foundation/RunLoop.h"
#include "foundation/Timer.h"
#include "store/ReviewController.h"
#include "store/StoreProfile.h"
#include "tracking/TrackingManager.h"
#include "tracking/TrackingProfile.h"

#include <fstream>
#include <functional>
#include <thread>

namespace {

using namespace uitest;
using Lines = std::vector<std::string>;

// Every link the app asks for is traced as it asks; the system opens it once the turn is over: its own
// scheme (compared without letter case) comes back to it before the completion hears of it, anything else
// opens elsewhere and the app leaves for it until the user comes back, when the completion hears of it.
TEST_F(UiTest, OwnLinksComeBackAndOthersTakeTheAppElsewhere) {
    launch();
    calls().clear();
    auto open = [&](const char* link) {
        const auto before = calls().size();
        inApp([&] {
            ui::Application::shared().open(*foundation::URL::fromString(link), {},
                                           [](bool opened) { calls().push_back(opened ? "opened" : "refused"); });
        });
        EXPECT_EQ(calls().size(), before) << link << " opened before the turn was over";
        device->runUntilIdle();
    };
    open("torchlet://sos");
    open("TorchLet://color");
    EXPECT_EQ(calls(), (Lines{"delegate openURL torchlet://sos", "opened", "delegate openURL TorchLet://color", "opened"}));
    // The app left is suspended: the completion waits for its return, and comes after it.
    for (const char* elsewhere : {ui::Application::openSettingsURLString, "https://en.example.org/wiki/Light_painting"}) {
        calls().clear();
        open(elsewhere);
        EXPECT_EQ(calls(), (Lines{"delegate applicationWillResignActive", "delegate applicationDidEnterBackground"}));
        EXPECT_EQ(device->front(), std::nullopt);
        calls().clear();
        device->foreground("Torchlet");
        device->runUntilIdle();
        EXPECT_EQ(calls(), (Lines{"delegate applicationWillEnterForeground", "delegate applicationDidBecomeActive", "opened"}));
        EXPECT_EQ(device->front(), "Torchlet");
    }
    EXPECT_EQ(device->trace().linesOfKind("open"),
              (Lines{"torchlet://sos", "TorchLet://color", "app-settings:", "https://en.example.org/wiki/Light_painting"}));
}

TEST(BareProcess, RefusesEveryLinkWithoutADevice) {
    TestPhone phone;
    std::vector<bool> answers;
    ui::Application::shared().open(*foundation::URL::fromString("torchlet://sos"), {},
                                   [&](bool opened) { answers.push_back(opened); });
    phone.process().runLoop().runUntilIdle();
    EXPECT_EQ(answers, (std::vector<bool>{false}));
}

// The system opens a link wherever it belongs, as a widget or an app intent asks: into the app whose
// property list declares the scheme, launching it when it does not run.
TEST_F(UiTest, ASystemLinkLaunchesTheAppThatDeclaresItsScheme) {
    EXPECT_TRUE(device->openLink("TORCHLET://sos"));
    ASSERT_TRUE(device->running("Torchlet"));
    device->runUntilIdle();
    EXPECT_EQ(calls(), (Lines{"delegate didFinishLaunchingWithOptions", "First viewDidLoad", "First viewWillAppear",
                              "First viewDidAppear", "delegate openURL TORCHLET://sos", "delegate applicationDidBecomeActive"}));
    EXPECT_EQ(device->front(), "Torchlet");
    EXPECT_TRUE(device->openLink("mailto:someone@example.org"));
    EXPECT_EQ(device->trace().linesOfKind("open"), Lines{"mailto:someone@example.org"});
    EXPECT_FALSE(device->openLink("not a link"));
}

TEST_F(UiTest, BackgroundForegroundAndWhatTheSystemHandsTheApp) {
    launch();
    calls().clear();
    device->background("Torchlet");
    device->runUntilIdle();
    EXPECT_EQ(calls(), (Lines{"delegate applicationWillResignActive", "delegate applicationDidEnterBackground"}));
    calls().clear();
    ASSERT_TRUE(device->openLink("torchlet://color"));
    device->runUntilIdle();
    EXPECT_EQ(calls(), (Lines{"delegate applicationWillEnterForeground", "delegate openURL torchlet://color",
                              "delegate applicationDidBecomeActive"}));
    calls().clear();
    device->foreground("Torchlet");
    // Only what the property list declares reaches the app.
    EXPECT_TRUE(device->shortcut("Torchlet", "quick"));
    EXPECT_TRUE(device->activity("Torchlet", "act"));
    EXPECT_FALSE(device->shortcut("Torchlet", "Quick"));
    EXPECT_FALSE(device->activity("Torchlet", "other"));
    device->runUntilIdle();
    EXPECT_EQ(calls(), (Lines{"delegate performActionForShortcutItem quick", "delegate continueUserActivity act"}));
}

// Left, the app is suspended once its background handlers have run: neither its timers nor an answer it
// waits for run. Whatever brings it back resumes it; it hears of its return first, then what waited runs:
// the answer, and each repeating timer once for all its missed fires, on its own grid afterwards.
TEST_F(UiTest, ABackgroundedAppIsSuspendedUntilTheSystemBringsItBack) {
    const std::vector<std::pair<std::function<void(device::Device&)>, Lines>> waysBack = {
        {[](device::Device& d) { d.foreground("Torchlet"); }, {}},
        {[](device::Device& d) { d.openLink("torchlet://color"); }, {"delegate openURL torchlet://color"}},
        {[](device::Device& d) { d.shortcut("Torchlet", "quick"); }, {"delegate performActionForShortcutItem quick"}},
        {[](device::Device& d) { d.activity("Torchlet", "act"); }, {"delegate continueUserActivity act"}},
    };
    for (const auto& [wayBack, handled] : waysBack) {
        launch();
        std::shared_ptr<foundation::Timer> ticker;
        inApp([&] {
            auto& loop = foundation::RunLoop::main();
            const foundation::Nanos start = loop.now();
            // Each tick says when it came, in tenths of a second after the timer's start.
            ticker = foundation::Timer::scheduled(foundation::seconds(0.5), true, [&loop, start](foundation::Timer&) {
                calls().push_back("tick at " + std::to_string((loop.now() - start) / 100'000'000));
            });
            loop.dispatchAt(start + foundation::seconds(0.2), [] { calls().push_back("answer"); });
        });
        calls().clear();
        device->background("Torchlet");
        device->runFor(foundation::seconds(2.2));
        EXPECT_EQ(calls(), (Lines{"delegate applicationWillResignActive", "delegate applicationDidEnterBackground"}));
        calls().clear();
        wayBack(*device);
        device->runFor(foundation::seconds(0.9));
        Lines expected{"delegate applicationWillEnterForeground"};
        expected.insert(expected.end(), handled.begin(), handled.end());
        for (const char* line : {"delegate applicationDidBecomeActive", "answer", "tick at 22", "tick at 25", "tick at 30"})
            expected.push_back(line);
        EXPECT_EQ(calls(), expected);
        device->quit("Torchlet");
    }
}

// Closing the app from the app switcher is a lifecycle of its own: the app resigns and leaves, then its
// process ends.
TEST_F(UiTest, QuitResignsEntersTheBackgroundThenEndsTheProcess) {
    launch();
    calls().clear();
    device->quit("Torchlet");
    EXPECT_EQ(calls(), (Lines{"delegate applicationWillResignActive", "delegate applicationDidEnterBackground"}));
    EXPECT_FALSE(device->running("Torchlet"));
    EXPECT_EQ(device->trace().lines().back(), "0.000 quit Torchlet");
    EXPECT_EQ(device->front(), std::nullopt);
}

TEST_F(UiTest, AProgramWithoutItsPropertyListDoesNotStart) {
    const auto info = folder / "Test.bundle" / "Info.plist";
    for (const char* content : {"", "<plist><dict><key>broken"}) {
        std::filesystem::remove(info);
        if (*content) std::ofstream(info) << content;
        device->install(*device->deliverable("Torchlet"));  // the system reads it anew
        try {
            device->launch("Torchlet");
            ADD_FAILURE() << "launched without a property list";
        } catch (const device::LaunchError& e) {
            EXPECT_EQ(std::string(e.what()),
                      info.string() + (*content ? ": the property list is damaged" : ": the property list is missing"));
        }
        EXPECT_FALSE(device->running("Torchlet"));
        EXPECT_TRUE(device->trace().linesOfKind("launch").empty());
    }
}

TEST_F(UiTest, AProgramThatKeepsItsRunLoopBusyStopsTheDeviceWithTheReason) {
    launch();
    std::function<void()> again;
    inApp([&] {
        again = [&] { foundation::RunLoop::main().dispatchAsync([&] { again(); }); };
        again();
    });
    try {
        device->runFor(foundation::seconds(1));
        ADD_FAILURE() << "runFor returned";
    } catch (const foundation::RunLoopSpinning& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("Torchlet: main-queue blocks keep posting new blocks at 0.000 s"))
            << e.what();
    }
}

// A prompt of the system's own makes the app resign active while it is up.
TEST_F(UiTest, SystemPromptsMakeTheAppResignUntilAnswered) {
    device->profile().part<tracking::TrackingProfile>().trackingAuthorized = false;
    launch();
    calls().clear();
    inApp([&] { tracking::TrackingManager::requestTrackingAuthorization([](tracking::AuthorizationStatus) {}); });
    device->runUntilIdle();
    EXPECT_EQ(calls(), (Lines{"delegate applicationWillResignActive", "delegate applicationDidBecomeActive"}));
    EXPECT_EQ(device->trace().linesOfKind("tracking"), Lines{"denied"});
    calls().clear();
    // Once answered nothing is asked, and the app stays active.
    inApp([&] { tracking::TrackingManager::requestTrackingAuthorization([](tracking::AuthorizationStatus) {}); });
    device->runUntilIdle();
    EXPECT_TRUE(calls().empty());
}

// Each prompt shows the app's reason from its property list; where the app translates it into the
// device's language, the InfoPlist table's text (a regional language falls back to the language); in any
// other, the development language's, which here translates nothing.
TEST(PromptReasonTest, ComesFromThePropertyListThroughItsTranslation) {
    struct Case {
        const char* language;
        const char* camera;
        const char* tracking;
    };
    for (const Case& c : {Case{"en", "The LED belongs to the camera.", "Ads may suit you."},
                          Case{"de-AT", "Die LED gehört zur Kamera.", "Werbung kann zu dir passen."},
                          Case{"fr", "The LED belongs to the camera.", "Ads may suit you."}}) {
        SCOPED_TRACE(c.language);
        TempFolder bundle;
        ASSERT_TRUE(
            foundation::writePropertyList(bundle.path / "Info.plist",
                                          foundation::Dictionary{{"NSCameraUsageDescription", "The LED belongs to the camera."},
                                                                 {"NSUserTrackingUsageDescription", "Ads may suit you."}},
                                          foundation::PlistFormat::xml));
        bundle.write("de.lproj/InfoPlist.strings",
                     "\"NSCameraUsageDescription\" = \"Die LED gehört zur Kamera.\";\n"
                     "\"NSUserTrackingUsageDescription\" = \"Werbung kann zu dir passen.\";\n");
        bundle.write("en.lproj/Localizable.strings", "\"OK\" = \"OK\";\n");
        foundation::VirtualClock clock;
        foundation::Trace trace{clock};
        foundation::DeviceProfile profile;
        profile.language = c.language;
        profile.part<av::CameraProfile>().cameraAccess = av::AuthorizationStatus::notDetermined;
        foundation::System system{clock, trace, bundle.path, profile};
        foundation::Process process(system, bundle.path);
        foundation::Process::Scope scope(process);
        av::CaptureDevice::requestAccess(av::MediaType::video, [](bool) {});
        tracking::TrackingManager::requestTrackingAuthorization([](tracking::AuthorizationStatus) {});
        process.runLoop().runUntilIdle();
        EXPECT_EQ(trace.linesOfKind("camera-prompt"), Lines{c.camera});
        EXPECT_EQ(trace.linesOfKind("tracking-prompt"), Lines{c.tracking});
    }
}

// The screen's brightness is the device's: a new run finds what the last one left.
TEST_F(UiTest, ScreenBrightnessIdleTimerHapticsAndActivitiesAreTraced) {
    device->profile().part<ui::UIProfile>().screenBrightness = 0.25;
    launch();
    inApp([&] {
        auto& screen = ui::Screen::main();
        EXPECT_EQ(screen.brightness(), 0.25);
        screen.setBrightness(1.5);
        EXPECT_EQ(screen.brightness(), 1.0);
        screen.setBrightness(0.75);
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
    EXPECT_EQ(t.linesOfKind("brightness"), (Lines{"1.000", "0.750"}));
    EXPECT_EQ(t.linesOfKind("idle-timer"), (Lines{"disabled"}));
    EXPECT_EQ(t.linesOfKind("haptic"), (Lines{"impact medium", "selection", "notification warning"}));
    EXPECT_EQ(t.linesOfKind("activity"), (Lines{"com.example.open Open it"}));
    device->quit("Torchlet");
    launch();
    inApp([&] { EXPECT_EQ(ui::Screen::main().brightness(), 0.75); });
}

// The icon must be one the property list declares; the device may refuse any change.
TEST_F(UiTest, AlternateIconAnswersThroughTheRunLoopWithTheDevicesVerdict) {
    struct Case {
        bool refuses;
        const char* icon;
        Lines icons;
        std::string error;
    };
    const Case cases[] = {
        {false, "dawnAppIcon", {"dawnAppIcon"}, ""},
        {true, "dawnAppIcon", {}, "The requested operation couldn't be completed because the feature is not supported."},
        {false, "duskAppIcon", {}, "The file doesn\u2019t exist."},
    };
    for (const Case& c : cases) {
        device->profile().part<ui::UIProfile>().refusesIconChange = c.refuses;
        launch();
        device->trace().clear();
        std::optional<std::string> gotError;
        inApp([&] {
            ui::Application::shared().setAlternateIconName(
                c.icon, [&](const std::optional<ui::Error>& e) { gotError = e ? e->localizedDescription : ""; });
            EXPECT_FALSE(gotError);
        });
        device->runUntilIdle();
        EXPECT_EQ(gotError, c.error) << c.icon;
        EXPECT_EQ(device->trace().linesOfKind("icon"), c.icons);
    }
}

TEST_F(UiTest, StoreReviewIsTracedOnlyWhereAvailable) {
    for (bool available : {true, false}) {
        device->profile().part<store::StoreProfile>().reviewAvailable = available;
        launch();
        device->trace().clear();
        inApp([] { store::ReviewController::requestReview(); });
        EXPECT_EQ(device->trace().linesOfKind("review"), available ? Lines{"requested"} : Lines{});
    }
}

TEST_F(UiTest, TrackingAnswerArrivesOnAnotherThroughTheRunLoopAndIsAskedOnce) {
    device->profile().part<tracking::TrackingProfile>().trackingAuthorized = false;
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

// An image the asset catalogue lacks draws as nothing, and the log says so once per name.
TEST_F(UiTest, AnImageMissingFromTheAssetCatalogueIsLoggedOncePerName) {
    foundation::Dictionary manifest{{"images", foundation::Dictionary{{"knob", foundation::Dictionary{}}}}};
    std::filesystem::create_directories(folder / "Test.bundle" / "Assets");
    ASSERT_TRUE(foundation::writePropertyList(folder / "Test.bundle" / "Assets" / "manifest.plist", manifest,
                                              foundation::PlistFormat::xml));
    launch();
    device->trace().clear();
    inApp([&] {
        EXPECT_EQ(ui::Image::named("knob").name(), "knob");
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(ui::Image::named("gone").isEmpty());
            EXPECT_TRUE(ui::Image::named("lost").isEmpty());
        }
    });
    EXPECT_EQ(
        device->trace().linesOfKind("log"),
        (Lines{"Could not load the \"gone\" image: the asset catalogue of the bundle \"com.example.uitest\" has no such image",
               "Could not load the \"lost\" image: the asset catalogue of the bundle \"com.example.uitest\" has no such image"}));
}

}  // namespace
