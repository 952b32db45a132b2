/*
 * Tests the app delegate by playing scenario lines through AppHarness and then reading back
 * traces, stored settings and the window's view controllers. The areas covered are the launch
 * counter and review requests, the choice of first screen from the startup mode and the device,
 * the startup flag taken from launch options, registered defaults, the idle timer under low power,
 * brightness on resign and activate, alternate icons, and defaults from the settings page.
 * "device" and "settings" lines must be played before "launch", because the launch reads them.
 * Most cases build a fresh harness; where one harness serves a whole table, state carries from
 * case to case.
 */
#include "AppHarness.h"
#include "LEDViewController.h"
#include "LightScreens.h"
#include "ScreenViewController.h"

#include "av/CaptureDevice.h"
#include "foundation/NotificationCenter.h"
#include "foundation/PropertyList.h"
#include "ui/AlertController.h"
#include "ui/Screen.h"

#include <gtest/gtest.h>

#include <limits>

#include <typeinfo>

namespace {

using Strings = std::vector<std::string>;

using lightscreens::isExactly;

// How many times "allLEDLightOff" is posted while the counter lives.
struct PostCounter {
    // The count is held in a shared_ptr that is also passed as the observer. The lambda captures
    // only the raw int pointer, so this member stays the sole owner of the count.
    std::shared_ptr<int> count = std::make_shared<int>(0);
    explicit PostCounter(const char* name) {
        foundation::NotificationCenter::defaultCenter().addObserver(count, name, nullptr,
                                                                    [c = count.get()](const foundation::Notification&) { ++*c; });
    }
};

// The launch-counter path ends in a review request at the third and fifth launches and never
// after.
TEST(AppDelegateLaunch, TheReviewIsRequestedAtTheThirdAndFifthLaunchOnly) {
    AppHarness h;
    std::vector<std::size_t> reviewsAfterLaunch;
    for (int launch = 1; launch <= 6; ++launch) {
        h.play("launch");
        // The trace is never cleared, so each entry is the running total. For example, 0,0,1,1,2,2
        // means one new request at launch 3 and one at launch 5.
        reviewsAfterLaunch.push_back(h.trace("review").size());
    }
    EXPECT_EQ(reviewsAfterLaunch, (std::vector<std::size_t>{0, 0, 1, 1, 2, 2}));
    // Six launches with no other writes leave the counter at exactly 6.
    EXPECT_EQ(h.settings().integerForKey("appStarts"), 6);
    // Flushed at once: the store file already holds it.
    EXPECT_EQ(foundation::readPropertyList(h.settings().file())->asDictionary()->at("appStarts"), foundation::Value(6));
}

TEST(AppDelegateLaunch, ALaunchCountAtTheLargestIntegerStaysThere) {
    AppHarness h;
    // The counter is seeded at the int64 maximum before the first launch. The launch must neither
    // wrap it to a negative value nor treat it as a review threshold.
    h.play("settings appStarts=9223372036854775807");
    h.play("launch");
    // The value stays at the maximum instead of incrementing.
    EXPECT_EQ(h.settings().integerForKey("appStarts"), std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(h.trace("review").empty());
}

TEST(AppDelegateLaunch, NoReviewWhereTheRequestIsNotAvailable) {
    AppHarness h;
    // When the device cannot show the review request, the counter still advances. Even the third
    // launch, which would normally ask, requests nothing.
    h.play("device review=no");
    for (int launch = 1; launch <= 3; ++launch) h.play("launch");
    EXPECT_TRUE(h.trace("review").empty());
    EXPECT_EQ(h.settings().integerForKey("appStarts"), 3);
}

TEST(AppDelegateLaunch, TheStartupModeChoosesTheFirstScreen) {
    struct Case {
        const char* settings;  // "" leaves startup_mode at the settings page's default ("auto")
        const char* device;
        bool screenLight;
    };
    // When screenLight is true, the root must be the screen light; otherwise it must be the LED
    // screen. "auto" picks the screen light when there is no camera, or a camera without a torch.
    // It picks the LED screen when flash=yes is set, with or without a torch. Explicit "-led"
    // modes pick the LED screen even with no camera. Values that match no mode exactly, such as
    // "SOS" in capitals or "colour", also fall to the LED screen.
    const Case cases[] = {
        {"startup_mode=simple", "camera=torch", true},
        {"startup_mode=color", "camera=torch", true},
        {"startup_mode=colorchanging", "camera=torch", true},
        {"startup_mode=graffiti", "camera=torch", true},
        {"startup_mode=stroboscope", "camera=torch", true},
        {"startup_mode=sos", "camera=torch", true},
        {"startup_mode=auto", "camera=none", true},
        {"startup_mode=auto", "camera=no-torch", true},
        {"startup_mode=auto", "camera=no-torch flash=yes", false},
        {"startup_mode=auto", "camera=torch flash=yes", false},
        {"", "camera=none", true},
        {"startup_mode=simple-led", "camera=none", false},
        {"startup_mode=stroboscope-led", "camera=torch", false},
        {"startup_mode=sos-led", "camera=torch", false},
        {"startup_mode=SOS", "camera=torch", false},
        {"startup_mode=colour", "camera=none", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " / " + c.device);
        AppHarness h;
        h.play(std::string("device ") + c.device);
        // An empty settings string skips the settings line entirely, so the page's registered
        // default applies.
        if (*c.settings) h.play(std::string("settings ") + c.settings);
        h.play("launch");
        // isExactly tests the exact dynamic type. The two expectations together pin down exactly
        // one of the two controllers as root.
        EXPECT_EQ(isExactly<ScreenViewController>(h.root()), c.screenLight);
        EXPECT_EQ(isExactly<LEDViewController>(h.root()), !c.screenLight);
        // Nothing of the other light screen (the LED strobe may show its seizure warning).
        EXPECT_FALSE(isExactly<ScreenViewController>(h.presented()) || isExactly<LEDViewController>(h.presented()));
        // Whichever screen comes first, the window must be made key and the root must have
        // appeared by the time the launch line returns.
        EXPECT_TRUE(h.window()->isKeyWindow());
        EXPECT_TRUE(h.root()->isAppeared());
    }
}

// The flag as the launch handler leaves it, before any screen reads it: a delegate without a window
// runs the handler on the options alone.
TEST(AppDelegateLaunch, TheLastEntryPresentInTheLaunchOptionsSetsTheStartupFlag) {
    struct Case {
        const char* url;
        const char* shortcut;
        const char* activity;
        bool flag;
    };
    // The sources are read in the order url, shortcut, activity, and the last one present decides.
    // For example, url sos with activity openSimple.LED gives false. url sos-led with a
    // screen-mode shortcut and activity openStroboscope gives true. A bare scheme, a capitalised
    // path and an unknown activity all give false.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, false},
        {"torchlet://sos", nullptr, nullptr, true},
        {"torchlet://graffiti", nullptr, nullptr, true},
        {"torchlet://sos-led", nullptr, nullptr, false},
        {"torchlet://", nullptr, nullptr, false},
        {"torchlet://SOS", nullptr, nullptr, false},
        {nullptr, "com.quorvane.torchlethd.screenmode", nullptr, true},
        {nullptr, "com.quorvane.torchlethd.ledmode", nullptr, false},
        {nullptr, nullptr, "com.quorvane.torchlet.openColorchanginglamp", true},
        {nullptr, nullptr, "com.quorvane.torchlet.openSOS.LED", false},
        {nullptr, nullptr, "com.quorvane.torchlet.unknown", false},
        {"torchlet://sos", nullptr, "com.quorvane.torchlet.openSimple.LED", false},
        {"torchlet://sos-led", nullptr, "com.quorvane.torchlet.openSimple", true},
        {"torchlet://sos", "com.quorvane.torchlethd.ledmode", nullptr, false},
        {"torchlet://simple-led", "com.quorvane.torchlethd.screenmode", nullptr, true},
        {"torchlet://sos", "com.quorvane.torchlethd.screenmode", "com.quorvane.torchlet.openSOS.LED", false},
        {"torchlet://sos-led", "com.quorvane.torchlethd.ledmode", "com.quorvane.torchlet.openStroboscope", true},
    };
    // A single launch gives Application::shared() a running app. Every case then uses its own
    // fresh delegate, so no flag carries over between cases.
    AppHarness h;
    h.play("launch");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.url ? c.url : "-") + " " + (c.shortcut ? c.shortcut : "-") + " " +
                     (c.activity ? c.activity : "-"));
        ui::LaunchOptions options;
        if (c.url) options.url = foundation::URL::fromString(c.url);
        if (c.shortcut) options.shortcutItem = ui::ShortcutItem{c.shortcut, ""};
        if (c.activity)
            options.userActivityDictionary =
                ui::UserActivityDictionary{c.activity, std::make_shared<ui::UserActivity>(c.activity)};
        auto delegate = std::make_shared<AppDelegate>();
        // The handler reports success for every combination, including unknown and empty entries.
        EXPECT_TRUE(delegate->didFinishLaunchingWithOptions(ui::Application::shared(), options));
        EXPECT_EQ(delegate->startScreenModeViaURL(), c.flag);
    }
}

// The LED screen is set up to start lit and without tap-to-light. "lit" means the first torch
// trace line turns the torch on. A screen-mode activity or shortcut sets the flag, which keeps
// that first appearance dark. A plain launch, or an LED link, lights the torch.
TEST(AppDelegateLaunch, TheStartupFlagKeepsTheLEDScreenDarkOnItsFirstAppearance) {
    struct Case {
        const char* launch;
        bool lit;
    };
    const Case cases[] = {
        {"launch", true},
        {"launch url=torchlet://simple-led", true},
        {"launch activity=com.quorvane.torchlet.openSOS", false},
        {"launch shortcut=com.quorvane.torchlethd.screenmode", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.launch);
        AppHarness h;
        h.play("device camera=torch camera-access=authorized");
        h.play("settings startup_mode=simple-led start_with_lights_on=true led_taptolight=false");
        h.play(c.launch);
        // The emptiness check comes first, so front() is only read when there is at least one
        // torch line.
        EXPECT_EQ(!h.trace("torch").empty() && h.trace("torch").front().starts_with("on"), c.lit);
        EXPECT_FALSE(h.delegate().startScreenModeViaURL());  // the LED screen cleared it
    }
}

TEST(AppDelegateLaunch, RegistersItsOwnDefaultsWithoutWritingThem) {
    AppHarness h;
    h.play("device brightness=0.3");
    h.play("launch");
    // DefaultScreenBrightness is taken from the device's brightness at launch (0.3 here), not from
    // a constant. The remaining entries are fixed values.
    const std::pair<const char*, foundation::Value> expected[] = {
        {"DefaultScreenBrightness", 0.3f},
        {"LEDStrobeSpeed", 5.0f},
        {"LEDBrightnessLevel", av::kMaxAvailableTorchLevel},
        {"colorMode-HueValue", 0.555f},
        {"colorMode-SaturationValue", 1.0f},
        {"colorMode-BrightnessValue", 1.0f},
        {"colorChangingMode-Color1Value", 0.2f},
        {"colorChangingMode-Color2Value", 0.5f},
        {"colorChangingMode-Color3Value", 0.9f},
        {"colorChangingMode-SaturationValue", 1.0f},
        {"stroboscopeMode-SpeedValue", 0.1f},
        {"appIcon", "icon.default"},
        {"appStarts", 0},
        {"showSeizureWarning-Screen", 1},
        {"showSeizureWarning-LED", 1},
    };
    const auto& registered = h.settings().registeredDefaults();
    for (const auto& [key, value] : expected) {
        SCOPED_TRACE(key);
        // ASSERT stops this key's checks when the key is missing, so at() below never runs on an
        // absent key.
        ASSERT_TRUE(registered.contains(key));
        EXPECT_EQ(registered.at(key), value);
    }
    // Registration only supplies fallbacks; the persistent domain gets none of these keys.
    EXPECT_FALSE(h.settings().persistentDomain().contains("colorMode-HueValue"));
    // A read with nothing stored falls back to the registered 1, which reads as true.
    EXPECT_TRUE(h.settings().boolForKey("showSeizureWarning-LED"));
}

// A normal launch disables the idle timer once. Under low power, the launch leaves the timer alone
// and it stays enabled.
TEST(AppDelegateLaunch, KeepsTheScreenAwakeUnlessLowPowerModeIsOn) {
    AppHarness awake;
    awake.play("launch");
    EXPECT_EQ(awake.trace("idle-timer"), Strings{"disabled"});

    AppHarness lowPower;
    lowPower.play("device low-power=on");
    lowPower.play("launch");
    EXPECT_TRUE(lowPower.trace("idle-timer").empty());
    EXPECT_FALSE(ui::Application::shared().isIdleTimerDisabled());
}

// A low-power change is handled on the main queue, so nothing is traced until the queue runs.
TEST(AppDelegatePowerState, LowPowerModeLetsTheScreenSleepThroughTheMainQueue) {
    AppHarness h;
    h.play("launch");
    h.clearTrace();
    h.device.setLowPowerMode(true);
    EXPECT_TRUE(h.trace("idle-timer").empty());  // not yet: it waits for the main queue
    h.device.runUntilIdle();
    EXPECT_EQ(h.trace("idle-timer"), Strings{"enabled"});
    // A device line played through the simulator has already drained the queue by the time it
    // returns. Here that adds "disabled" straight away, unlike the direct setLowPowerMode call,
    // which needed runUntilIdle.
    h.play("device low-power=off");
    EXPECT_EQ(h.trace("idle-timer"), (Strings{"enabled", "disabled"}));
    EXPECT_TRUE(ui::Application::shared().isIdleTimerDisabled());
}

// The four arrangements of the two light screens, made through the routing.
enum class Arrangement { ledRoot, screenOverLED, screenRoot, ledOverScreen };

// The startup mode picks which screen is root. The two "over" arrangements then ask the delegate
// to present the other screen. After one second of virtual time the trace is cleared, so callers
// only see what happens next.
void arrange(AppHarness& h, Arrangement a) {
    // Both screenRoot and ledOverScreen put the screen light at the root.
    const bool screenRoot = a == Arrangement::screenRoot || a == Arrangement::ledOverScreen;
    h.play(screenRoot ? "settings startup_mode=simple" : "settings startup_mode=simple-led");
    h.play("launch");
    if (a == Arrangement::screenOverLED) h.delegate().initWithScreenMode();
    if (a == Arrangement::ledOverScreen) h.delegate().initWithLEDsMode();
    h.play("wait 1");
    h.clearTrace();
}

// What the front light screen shows over itself: nothing, an alert or a popover.
enum class Cover { none, alert, popover };

// Walks the presented chain to the frontmost controller and presents an alert or popover over it
// without animation. Cover::none changes nothing and leaves the trace untouched.
void cover(AppHarness& h, Cover c) {
    if (c == Cover::none) return;
    auto front = h.root();
    while (front->presentedViewController()) front = front->presentedViewController();
    std::shared_ptr<ui::ViewController> over;
    if (c == Cover::alert) {
        over = std::make_shared<ui::AlertController>("Help", "", ui::AlertControllerStyle::alert);
    } else {
        over = std::make_shared<ui::ViewController>();
        over->setModalPresentationStyle(ui::ModalPresentationStyle::popover);
    }
    // Not animated, so the cover is in place as soon as this call returns.
    front->present(over, false);
    h.clearTrace();
}

// The screen light is in front when it is presented, or when it is the root and presents no LED
// screen: an alert or a popover over it leaves it in front.
TEST(AppDelegateActivation, BrightnessFollowsWhetherTheScreenLightIsInFront) {
    struct Case {
        Arrangement arrangement;
        Cover cover;
        bool screenLightInFront;
    };
    // Covers show that what is stacked over the front light screen does not matter. Only which
    // light screen is frontmost decides whether brightness is traced.
    const Case cases[] = {
        {Arrangement::ledRoot, Cover::none, false},        {Arrangement::screenOverLED, Cover::none, true},
        {Arrangement::screenRoot, Cover::none, true},      {Arrangement::ledOverScreen, Cover::none, false},
        {Arrangement::ledRoot, Cover::alert, false},       {Arrangement::screenOverLED, Cover::alert, true},
        {Arrangement::screenRoot, Cover::alert, true},     {Arrangement::screenRoot, Cover::popover, true},
        {Arrangement::ledOverScreen, Cover::alert, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.arrangement)) + " covered " + std::to_string(static_cast<int>(c.cover)));
        AppHarness h;
        h.play("device brightness=0.25");
        arrange(h, c.arrangement);
        cover(h, c.cover);
        auto& app = ui::Application::shared();
        // The stored brightness is changed after arranging, so resigning restores 0.4 rather than
        // the device's starting 0.25.
        h.settings().setFloat("DefaultScreenBrightness", 0.4f);
        // The counter is created after arranging and covering, so it counts only the posts made by
        // the resign below.
        PostCounter lightsOff("allLEDLightOff");

        h.delegate().applicationWillResignActive(app);
        EXPECT_EQ(h.trace("brightness"), c.screenLightInFront ? Strings{"0.400"} : Strings{});
        // Lights-off is posted once on resign whichever screen is in front.
        EXPECT_EQ(*lightsOff.count, 1);

        h.clearTrace();
        h.delegate().applicationDidBecomeActive(app);
        // Becoming active sets full brightness, 1.000, but only when the screen light is
        // frontmost.
        EXPECT_EQ(h.trace("brightness"), c.screenLightInFront ? Strings{"1.000"} : Strings{});
    }
}

// The brightness is the device's: the next launch registers what the last run left as the default.
TEST(AppDelegateActivation, TheNextLaunchRegistersTheBrightnessTheLastRunLeft) {
    AppHarness h;
    h.play("device camera=torch brightness=0.4");
    h.play("settings startup_mode=simple-led");
    h.play("launch");
    EXPECT_FLOAT_EQ(h.settings().floatForKey("DefaultScreenBrightness"), 0.4f);
    ui::Screen::main().setBrightness(0.8);  // the LED screen is in front: leaving restores nothing
    h.play("quit");
    h.play("launch");
    // The second launch registers 0.8 as the default, which is the device brightness that the quit
    // left in place.
    EXPECT_FLOAT_EQ(h.settings().floatForKey("DefaultScreenBrightness"), 0.8f);
}

TEST(AppDelegateActivation, EveryResignPostsLightsOff) {
    AppHarness h;
    h.play("launch");
    // Created after launch, so only the resign posts are counted.
    PostCounter lightsOff("allLEDLightOff");
    for (int i = 0; i < 3; ++i) {
        h.play("background");
        h.play("foreground");
    }
    // Three background/foreground pairs give three posts: each resign posts again.
    EXPECT_EQ(*lightsOff.count, 3);
}

TEST(AppDelegateIcons, EachSettingAppliesItsIconOnce) {
    struct Case {
        const char* setting;
        const char* traced;
    };
    // Each settings value maps to the icon name traced when it is applied. "icon.default" maps to
    // the primary icon.
    const Case cases[] = {
        {"icon.alternative", "dawnAppIcon"}, {"icon.black", "blackAppIcon"}, {"icon.white", "whiteAppIcon"},
        {"icon.ocean", "oceanAppIcon"},      {"icon.dark", "darkAppIcon"},   {"icon.pride", "prideAppIcon"},
        {"icon.default", "primary"},
    };
    // One harness runs the whole table, so each case switches away from the icon the previous case
    // set.
    AppHarness h;
    h.play("launch");
    EXPECT_TRUE(h.trace("icon").empty());
    EXPECT_FALSE(h.settings().persistentDomain().contains("appIcon"));  // nothing asked, nothing stored
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        h.clearTrace();
        h.play(std::string("settings settings_app_icon=") + c.setting);
        // Two full background/foreground cycles still trace one icon change. Once appIcon holds
        // the setting, a later activation does not request it again.
        h.play("background");
        h.play("foreground");
        h.play("background");
        h.play("foreground");
        EXPECT_EQ(h.trace("icon"), Strings{c.traced});
        // A change that succeeds still logs its completion, with a null error.
        EXPECT_EQ(h.trace("log"), Strings{"error= (null)"});
        EXPECT_EQ(h.settings().stringForKey("appIcon"), c.setting);
    }
}

TEST(AppDelegateIcons, AnUnknownValueRequestsNothingButIsRemembered) {
    AppHarness h;
    h.play("settings settings_app_icon=icon.neon");
    h.play("launch");
    // A value that names no icon requests no change. It is still written to appIcon, unlike the
    // unsupported-device case below.
    EXPECT_TRUE(h.trace("icon").empty());
    EXPECT_EQ(h.settings().persistentDomain().at("appIcon"), foundation::Value("icon.neon"));
}

TEST(AppDelegateIcons, ARefusedChangeIsLoggedAndNotRetried) {
    AppHarness h;
    h.play("device icon-change=refuse");
    h.play("settings settings_app_icon=icon.black");
    h.play("launch");
    h.play("background");
    h.play("foreground");
    // The refused change never reaches the icon trace. Only its completion's error is logged.
    EXPECT_TRUE(h.trace("icon").empty());
    const Strings errors{"error= The requested operation couldn't be completed because the feature is not supported."};
    auto logs = h.trace("log");
    std::erase_if(logs, [](const std::string& l) { return !l.starts_with("error="); });
    // Exactly one error across two activations: appIcon is stored even on refusal, so the next
    // activation does not retry.
    EXPECT_EQ(logs, errors);
    EXPECT_EQ(h.settings().stringForKey("appIcon"), "icon.black");
}

TEST(AppDelegateIcons, NothingHappensWhereAlternateIconsAreNotSupported) {
    AppHarness h;
    h.play("device alternate-icons=no");
    h.play("settings settings_app_icon=icon.black");
    h.play("launch");
    EXPECT_TRUE(h.trace("icon").empty());
    // When alternate icons are unsupported, neither a request nor a stored value is made.
    EXPECT_FALSE(h.settings().persistentDomain().contains("appIcon"));
}

// The settings page description's log lines, in order.
Strings settingsLog(AppHarness& h) {
    // Keeps only the settings page's lines, in their trace order, so unrelated log output cannot
    // shift the indexes used below.
    auto logs = h.trace("log");
    std::erase_if(logs, [](const std::string& l) { return !l.starts_with("⚙️ [NSUserDefaults] "); });
    return logs;
}

TEST(AppDelegateSettingsPage, RegistersTheDefaultsOfThePageWithoutOverwritingStoredValues) {
    AppHarness h;
    // startup_mode and led_taptolight are stored before launch, while the other page keys are not.
    h.play("settings startup_mode=sos led_taptolight=true");
    h.play("launch");
    EXPECT_EQ(settingsLog(h),
              (Strings{
                  "⚙️ [NSUserDefaults] Registering default values from Settings.bundle",
                  "⚙️ [NSUserDefaults] Key startup_mode is readable (value: sos), nothing written to defaults.",
                  "⚙️ [NSUserDefaults] Setting object 1 for key start_with_lights_on",
                  "⚙️ [NSUserDefaults] Key led_taptolight is readable (value: 1), nothing written to defaults.",
                  "⚙️ [NSUserDefaults] Setting object 0 for key auto_hide_menubar",
                  "⚙️ [NSUserDefaults] Setting object 1 for key double_tap_toggle",
                  "⚙️ [NSUserDefaults] Setting object icon.default for key settings_app_icon",
              }));
    EXPECT_EQ(h.settings().stringForKey("startup_mode"), "sos");
    // A stored key is only reported as readable. No registered default is added for it.
    EXPECT_EQ(h.settings().registeredDefaults().count("startup_mode"), 0u);
    EXPECT_TRUE(h.settings().boolForKey("start_with_lights_on"));
    // start_with_lights_on reads true only through its registered default; nothing was written to
    // the store.
    EXPECT_FALSE(h.settings().persistentDomain().contains("start_with_lights_on"));
}

// A copy of the app's bundle, changed by `edit`, installed in place of the real one.
void installEditedBundle(AppHarness& h, const std::function<void(const std::filesystem::path&)>& edit) {
    // The copy lives in the harness's temporary folder, so the real bundle is never edited.
    const auto copy = h.folder.path / "Torchlet.bundle";
    std::filesystem::copy(h.appBundle(), copy, std::filesystem::copy_options::recursive);
    edit(copy);
    // Installing replaces the app's bundle path, so the next launch reads the edited copy.
    h.installAppBundle(copy);
}

TEST(AppDelegateSettingsPage, WithoutTheSettingsPageTheAppStillLaunches) {
    AppHarness h;
    installEditedBundle(h, [](const auto& bundle) { std::filesystem::remove_all(bundle / "Settings.bundle"); });
    h.play("device camera=none");
    h.play("launch");
    EXPECT_EQ(settingsLog(h), (Strings{"⚙️ [NSUserDefaults] Registering default values from Settings.bundle",
                                       "⚙️ [NSUserDefaults] Could not find Settings.bundle"}));
    // Without the page there is neither a stored nor a registered startup_mode.
    EXPECT_FALSE(h.settings().stringForKey("startup_mode"));
    EXPECT_FALSE(h.settings().boolForKey("start_with_lights_on"));
    // Without "auto" from the page the LED screen stays first, even without a camera.
    EXPECT_TRUE(isExactly<LEDViewController>(h.root()));
    // The launch still counts.
    EXPECT_EQ(h.settings().integerForKey("appStarts"), 1);
}

TEST(AppDelegateSettingsPage, ASpecifierWithoutADefaultValueRegistersNothingForItsKey) {
    AppHarness h;
    installEditedBundle(h, [](const auto& bundle) {
        const auto file = bundle / "Settings.bundle" / "Root.plist";
        // Each level is dereferenced into a copy, edited, and assigned back into its parent. The
        // page is then rewritten as XML.
        auto root = *foundation::readPropertyList(file);
        auto page = *root.asDictionary();
        auto specifiers = *foundation::find(page, "PreferenceSpecifiers")->asArray();
        for (auto& s : specifiers) {
            auto entry = *s.asDictionary();
            // Only the specifier whose Key is startup_mode loses its DefaultValue; the others keep
            // theirs.
            if (entry.contains("Key") && entry.at("Key") == foundation::Value("startup_mode")) entry.erase("DefaultValue");
            s = entry;
        }
        page["PreferenceSpecifiers"] = specifiers;
        ASSERT_TRUE(foundation::writePropertyList(file, page, foundation::PlistFormat::xml));
    });
    h.play("device camera=none");
    h.play("launch");
    const auto logs = settingsLog(h);
    // The ASSERT guards the indexing below.
    ASSERT_GE(logs.size(), 3u);
    // Index 1 is the first specifier after the "Registering" header line. The keys that follow are
    // still registered.
    EXPECT_EQ(logs[1], "⚙️ [NSUserDefaults] Key startup_mode has no DefaultValue, nothing written to defaults.");
    EXPECT_EQ(logs[2], "⚙️ [NSUserDefaults] Setting object 1 for key start_with_lights_on");
    EXPECT_FALSE(h.settings().stringForKey("startup_mode"));
    EXPECT_TRUE(h.settings().boolForKey("start_with_lights_on"));
    // With no startup_mode anywhere, the first screen is the LED screen even with no camera.
    EXPECT_TRUE(isExactly<LEDViewController>(h.root()));
}

// An icon the property list does not declare is refused by the system; the completion logs its error.
TEST(AppDelegateIcons, AnIconThePropertyListDoesNotDeclareFailsWithThePhonesError) {
    AppHarness h;
    installEditedBundle(h, [](const auto& bundle) {
        auto info = *foundation::readPropertyList(bundle / "Info.plist")->asDictionary();
        auto icons = *info.at("CFBundleIcons").asDictionary();
        auto alternates = *icons.at("CFBundleAlternateIcons").asDictionary();
        // Only pride is removed, so the request for it names an icon the plist no longer lists.
        alternates.erase("prideAppIcon");
        icons["CFBundleAlternateIcons"] = alternates;
        info["CFBundleIcons"] = icons;
        ASSERT_TRUE(foundation::writePropertyList(bundle / "Info.plist", info, foundation::PlistFormat::xml));
    });
    h.play("settings settings_app_icon=icon.pride");
    h.play("launch");
    EXPECT_TRUE(h.trace("icon").empty());
    auto logs = h.trace("log");
    std::erase_if(logs, [](const std::string& l) { return !l.starts_with("error="); });
    EXPECT_EQ(logs, Strings{"error= The file doesn\u2019t exist."});
    // The failed request is still stored as the chosen icon.
    EXPECT_EQ(h.settings().stringForKey("appIcon"), "icon.pride");
}

}  // namespace
