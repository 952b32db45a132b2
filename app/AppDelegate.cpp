#include "AppDelegate.h"

#include "InAppNotifications.h"
#include "LEDViewController.h"
#include "LaunchState.h"
#include "LightScreens.h"
#include "ModeRoutes.h"
#include "ScreenViewController.h"
#include "SettingsKeys.h"
#include "StoryboardNames.h"

#include "av/CaptureDevice.h"
#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "foundation/ProcessInfo.h"
#include "foundation/PropertyList.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "services/Analytics.h"
#include "services/MobileAds.h"
#include "store/ReviewController.h"
#include "ui/Application.h"
#include "ui/Registry.h"
#include "ui/Screen.h"
#include "ui/Storyboard.h"
#include "ui/UserActivity.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <array>
#include <limits>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace {

constexpr const char* kDefaultAppIcon = "icon.default";

constexpr std::array<std::pair<std::string_view, const char*>, 7> kAppIcons{{
    {kDefaultAppIcon, nullptr},
    {"icon.alternative", "dawnAppIcon"},
    {"icon.black", "blackAppIcon"},
    {"icon.white", "whiteAppIcon"},
    {"icon.ocean", "oceanAppIcon"},
    {"icon.dark", "darkAppIcon"},
    {"icon.pride", "prideAppIcon"},
}};

bool isScreenLightStartupMode(const std::optional<std::string>& mode) {
    const ModeRoute* route = mode ? routes::forStartupMode(*mode) : nullptr;
    return route && route->screen == LightScreen::screenLight;
}

void registerOwnDefaults(foundation::UserDefaults& defaults) {
    // One key per registration, in this order; floats single precision, integers as integers.
    using namespace settingskeys;
    const std::pair<const char*, foundation::Value> ownDefaults[] = {
        {DefaultScreenBrightness, static_cast<float>(ui::Screen::main().brightness())},
        {LEDStrobeSpeed, 5.0f},
        {LEDBrightnessLevel, av::kMaxAvailableTorchLevel},
        {colorMode_HueValue, 0.555f},
        {colorMode_SaturationValue, 1.0f},
        {colorMode_BrightnessValue, 1.0f},
        {colorChangingMode_Color1Value, 0.2f},
        {colorChangingMode_Color2Value, 0.5f},
        {colorChangingMode_Color3Value, 0.9f},
        {colorChangingMode_SaturationValue, 1.0f},
        {stroboscopeMode_SpeedValue, 0.1f},
        {appIcon, kDefaultAppIcon},
        {appStarts, 0},
        {showSeizureWarning_Screen, 1},
        {showSeizureWarning_LED, 1},
    };
    for (const auto& [key, value] : ownDefaults) defaults.registerDefaults({{key, value}});
}

// The start-up flag as the launch options set it: link, then quick action, then activity; the last
// one present decides.
std::optional<bool> startupFlagFromLaunchOptions(const ui::LaunchOptions& options) {
    std::optional<bool> flag;
    if (options.url) {
        const ModeRoute* route = routes::forLink(options.url->absoluteString());
        flag = route && route->screen == LightScreen::screenLight;
    }
    if (options.shortcutItem) {
        const ModeRoute* route = routes::forQuickAction(options.shortcutItem->type);
        flag = route && route->screen == LightScreen::screenLight;
    }
    if (options.userActivityDictionary) {
        const ModeRoute* route = routes::forActivityType(options.userActivityDictionary->activityType);
        flag = route && route->screen == LightScreen::screenLight;
    }
    return flag;
}

}  // namespace

void AppDelegate::registerClass(ui::Registry& registry) { registry.registerClass<AppDelegate>("AppDelegate"); }

bool AppDelegate::didFinishLaunchingWithOptions(ui::Application& application, const ui::LaunchOptions& launchOptions) {
    services::Analytics::bootstrap();
    services::MobileAds::sharedInstance().start();
    registerDefaultsFromSettingsBundle();

    if (!foundation::ProcessInfo::processInfo().isLowPowerModeEnabled()) application.setIdleTimerDisabled(true);

    auto& defaults = foundation::UserDefaults::standard();
    registerOwnDefaults(defaults);

    foundation::NotificationCenter::defaultCenter().observe(
        self<AppDelegate>(), foundation::ProcessInfo::powerStateDidChangeNotification,
        [](AppDelegate& delegate, const foundation::Notification&) { delegate.powerStateChanged(); });

    const auto startupMode = defaults.stringForKey(settingskeys::startup_mode);
    if (isScreenLightStartupMode(startupMode)) {
        makeScreenLightRoot();
    } else if (startupMode == routes::kAutoStartupMode) {
        auto camera = av::CaptureDevice::defaultDevice(av::MediaType::video);
        if (!camera || (!camera->hasFlash() && !camera->hasTorch())) makeScreenLightRoot();
    }

    const auto launchesBefore = defaults.integerForKey(settingskeys::appStarts);
    // A count at the largest integer stays there rather than wrap round to the smallest.
    const bool atLargest = launchesBefore == std::numeric_limits<std::int64_t>::max();
    defaults.setInteger(settingskeys::appStarts, atLargest ? launchesBefore : launchesBefore + 1);
    defaults.synchronize();

    if (auto flag = startupFlagFromLaunchOptions(launchOptions)) setStartScreenModeViaURL(*flag);

    if ((launchesBefore == 4 || launchesBefore == 2) && store::ReviewController::isAvailable())
        store::ReviewController::requestReview();
    return true;
}

bool AppDelegate::startScreenModeViaURL() const { return LaunchState::current().startScreenModeViaURL; }
void AppDelegate::setStartScreenModeViaURL(bool on) { LaunchState::current().startScreenModeViaURL = on; }

void AppDelegate::makeScreenLightRoot() {
    if (!window_ || !window_->rootViewController()) return;
    auto storyboard = window_->rootViewController()->storyboard();
    if (!storyboard) return;
    window_->setRootViewController(storyboard->instantiateViewController(storyboardnames::ScreenModeVC));
    window_->makeKeyAndVisible();
}

void AppDelegate::registerDefaultsFromSettingsBundle() {
    auto& defaults = foundation::UserDefaults::standard();
    foundation::log("⚙️ [NSUserDefaults] Registering default values from Settings.bundle");
    defaults.synchronize();

    const auto settingsBundle = foundation::Bundle::main().pathForResource("Settings", "bundle");
    if (!settingsBundle) {
        foundation::log("⚙️ [NSUserDefaults] Could not find Settings.bundle");
        return;
    }
    const auto root = foundation::readPropertyList(*settingsBundle / "Root.plist");
    const foundation::Dictionary* rootDictionary = root ? root->asDictionary() : nullptr;
    const foundation::Value* specifiers = rootDictionary ? foundation::find(*rootDictionary, "PreferenceSpecifiers") : nullptr;

    foundation::Dictionary toRegister;
    if (specifiers && specifiers->asArray()) {
        for (const auto& specifier : *specifiers->asArray()) {
            const auto* entry = specifier.asDictionary();
            const auto* key = entry ? foundation::find(*entry, "Key") : nullptr;
            if (!key || !key->asString()) continue;
            if (auto stored = defaults.objectForKey(*key->asString())) {
                foundation::log("⚙️ [NSUserDefaults] Key %@ is readable (value: %@), nothing written to defaults.",
                                {*key->asString(), *stored});
                continue;
            }
            // A key without a default registers nothing, so it reads as unset rather than as a made-up value.
            const auto* defaultValue = foundation::find(*entry, "DefaultValue");
            if (!defaultValue) {
                foundation::log("⚙️ [NSUserDefaults] Key %@ has no DefaultValue, nothing written to defaults.",
                                {*key->asString()});
                continue;
            }
            toRegister[*key->asString()] = *defaultValue;
            foundation::log("⚙️ [NSUserDefaults] Setting object %@ for key %@", {*defaultValue, *key->asString()});
        }
    }
    defaults.registerDefaults(toRegister);
    defaults.synchronize();
}

bool AppDelegate::isScreenLightInFront() const {
    // An alert, popover or form over the screen light leaves it in front; only a full screen hides it.
    return lightscreens::isExactly<ScreenViewController>(window_ ? window_->frontScreen() : nullptr);
}

void AppDelegate::applicationDidBecomeActive(ui::Application& application) {
    if (isScreenLightInFront()) ui::Screen::main().setBrightness(1.0);
    if (application.supportsAlternateIcons()) applyAlternateIcon(application);
}

void AppDelegate::applyAlternateIcon(ui::Application& application) {
    auto& defaults = foundation::UserDefaults::standard();
    const auto current = defaults.stringForKey(settingskeys::appIcon);
    const auto wanted = defaults.stringForKey(settingskeys::settings_app_icon);
    if (current == wanted) return;
    for (const auto& [value, iconName] : kAppIcons) {
        if (wanted != value) continue;
        application.setAlternateIconName(iconName ? std::optional<std::string>(iconName) : std::nullopt,
                                         [](const std::optional<ui::Error>& error) {
                                             foundation::log("error= %@", {error ? error->localizedDescription : "(null)"});
                                         });
    }
    // Recorded even when refused or unknown, so a change is asked for once per change of the setting.
    if (wanted) defaults.setObject(settingskeys::appIcon, *wanted);
    else defaults.removeObjectForKey(settingskeys::appIcon);
    defaults.synchronize();
}

void AppDelegate::applicationWillResignActive(ui::Application&) {
    if (isScreenLightInFront())
        ui::Screen::main().setBrightness(foundation::UserDefaults::standard().floatForKey(settingskeys::DefaultScreenBrightness));
    foundation::NotificationCenter::defaultCenter().post(notifications::allLEDLightOff);
}

void AppDelegate::applicationDidEnterBackground(ui::Application&) {}
void AppDelegate::applicationWillEnterForeground(ui::Application&) {}
void AppDelegate::applicationWillTerminate(ui::Application&) {}

void AppDelegate::powerStateChanged() {
    const bool lowPower = foundation::ProcessInfo::processInfo().isLowPowerModeEnabled();
    foundation::RunLoop::main().dispatchAsync([lowPower] { ui::Application::shared().setIdleTimerDisabled(!lowPower); });
}

// Routing: bring the wanted light screen forward, then post the mode's notification.

namespace {

// Brings the light screen `Wanted` forward over a root that is `Other`, by the segue, or, where `Wanted`
// is the root, by dismissing `Other` from over it. Dismissals go through the root, so that whatever the
// dismissed screen shows over itself (a seizure warning, the settings popover) leaves with it instead of
// being dismissed alone; and what the root itself shows would block the segue, so it goes first.
template <class Wanted, class Other>
void bringForward(const std::shared_ptr<ui::ViewController>& root, const char* segue) {
    if (!root) return;
    if (lightscreens::isExactly<Other>(root) && !lightscreens::isExactly<Wanted>(root->presentedViewController())) {
        if (root->presentedViewController()) root->dismiss(false);
        root->performSegue(segue, nullptr);
    }
    if (lightscreens::isExactly<Other>(root->presentedViewController())) root->dismiss(false);
}

}  // namespace

void AppDelegate::initWithScreenMode() {
    bringForward<ScreenViewController, LEDViewController>(window_ ? window_->rootViewController() : nullptr,
                                                          storyboardnames::showScreenMode);
}

void AppDelegate::initWithLEDsMode() {
    bringForward<LEDViewController, ScreenViewController>(window_ ? window_->rootViewController() : nullptr,
                                                          storyboardnames::showLEDMode);
}

// A light screen coming or going in an animated transition is not yet the one that stays: one that is
// leaving would take the mode, and one that is coming may not exist yet. So a request waits for such a
// transition to end, and of the requests made meanwhile the last one asked for runs. (An alert or form
// coming or going changes no light screen; routing takes it away as it is.)
void AppDelegate::route(Route request) {
    const bool waiting = pendingRoute_.has_value();
    if (waiting && pendingRoute_->done) pendingRoute_->done(true);  // taken in, then overtaken
    pendingRoute_ = std::move(request);
    if (!waiting) routeOnceSettled();
}

void AppDelegate::routeOnceSettled() {
    for (auto vc = window_ ? window_->rootViewController() : nullptr; vc; vc = vc->presentedViewController()) {
        auto transition = vc->transitionCoordinator();
        if (transition && transition->presentationStyle() == ui::ModalPresentationStyle::fullScreen) {
            transition->notifyWhenEnded([weak = weakSelf<AppDelegate>()] {
                if (auto delegate = weak.lock()) delegate->routeOnceSettled();
            });
            return;
        }
    }
    auto request = std::move(*pendingRoute_);
    pendingRoute_.reset();
    if (request.screen == LightScreen::screenLight) initWithScreenMode();
    else initWithLEDsMode();
    foundation::NotificationCenter::defaultCenter().post(request.notification);
    if (request.done) request.done(true);
}

bool AppDelegate::openURL(ui::Application&, const foundation::URL& url, const foundation::Dictionary&) {
    if (const ModeRoute* r = routes::forLink(url.absoluteString())) route({r->screen, r->notification, {}});
    return true;
}

void AppDelegate::performActionForShortcutItem(ui::Application&, const ui::ShortcutItem& shortcutItem,
                                               std::function<void(bool succeeded)> completionHandler) {
    const ModeRoute* r = routes::forQuickAction(shortcutItem.type);
    // The system waits to hear whether the action was handled: it hears once, when the mode has started.
    if (r) route({r->screen, r->notification, std::move(completionHandler)});
    else if (completionHandler) completionHandler(false);
}

bool AppDelegate::continueUserActivity(ui::Application&, const std::shared_ptr<ui::UserActivity>& userActivity,
                                       std::function<void(const std::vector<std::shared_ptr<ui::Object>>&)>) {
    if (!userActivity) return true;
    if (const ModeRoute* r = routes::forActivityType(userActivity->activityType())) route({r->screen, r->notification, {}});
    return true;
}
