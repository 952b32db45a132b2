/*
 * Runs the LED screen, which drives the camera torch in a steady, a stroboscope and an SOS mode
 * through a FlashController, keeping its running values in the process-wide LEDScreenState.
 * viewDidLoad wires the mode notifications and restores the torch level, slider position, strobe
 * step and start-up mode. viewWillAppear and the notification handlers then decide whether to
 * switch on. Every switch goes through toggleLight, which checks camera access and then either
 * sets the torch directly or starts or stops a repeating timer whose steps go through switchTorch.
 * When the camera refuses a step, that step's timer stops and ledLightOn follows the torch's real
 * state. A sliding alert banner reports a missing torch or refused camera access, and
 * describeState renders the state as words.
 */
#include "LEDViewController.h"

#include "AdController.h"
#include "AdPlacement.h"
#include "FlashController.h"
#include "Haptics.h"
#include "InAppNotifications.h"
#include "LEDScreenState.h"
#include "LaunchState.h"
#include "LightScreens.h"
#include "ModeActivityDonation.h"
#include "ModeRoutes.h"
#include "ScreenViewController.h"
#include "SettingsKeys.h"
#include "StoryboardNames.h"

#include "av/CaptureDevice.h"
#include "foundation/Bundle.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Process.h"
#include "foundation/RunLoop.h"
#include "foundation/Timer.h"
#include "foundation/URL.h"
#include "foundation/UserDefaults.h"
#include "services/Analytics.h"
#include "services/BannerView.h"
#include "ui/AlertController.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/LayoutConstraint.h"
#include "ui/Registry.h"
#include "ui/Slider.h"
#include "ui/VisualEffectView.h"
#include "ui/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <typeinfo>

namespace {

// Each SOS pattern entry is held for this long, because the SOS timer fires once per entry.
constexpr double kSOSStepSeconds = 0.3;

// Lower steps are faster, since the strobe interval grows with the step; the plus button lowers
// the step.
constexpr float kFastestStrobeStep = 1;
constexpr float kSlowestStrobeStep = 12;

// Indexed by slider position minus one; the last entry is the framework's maximum level constant.
constexpr float kTorchLevels[] = {0.1f, 0.4f, 0.8f, 0.9f, av::kMaxAvailableTorchLevel};  // slider positions 1 to 5

// Top-constraint constants for the banner: resetAlertBannerForAnimation parks it at the rest value
// and showAlertBanner animates it to the shown value.
constexpr double kBannerRestTop = 40;
constexpr double kBannerShownTop = 74;
constexpr int kBannerBlurStyle = 12;

// Shared by every LED screen in the process, so a new screen starts from what the last one left.
LEDScreenState& state() { return LEDScreenState::current(); }
foundation::UserDefaults& defaults() { return foundation::UserDefaults::standard(); }
std::string localized(const std::string& key) { return foundation::Bundle::main().localizedString(key, ""); }

// "%0.f" prints no decimals, so step 3 gives "speedControlIndicator-3".
std::string speedIndicatorImageName(float step) {
    char name[64];
    std::snprintf(name, sizeof name, "speedControlIndicator-%0.f", static_cast<double>(step));
    return name;
}

// The stored strobe speed, kept to the steps there are: only a damaged store holds another, and a step of
// 0 or below would switch the torch as fast as a timer can fire.
float storedStrobeStep() {
    const float step = defaults().floatForKey(settingskeys::LEDStrobeSpeed);
    // A NaN fails the >= test, so it is clamped to the fastest step as well.
    if (!(step >= kFastestStrobeStep)) return kFastestStrobeStep;  // not a number, too
    // For example, a stored 0 becomes 1, 15 becomes 12, and 7 stays 7.
    return std::min(step, kSlowestStrobeStep);
}

// Torch level of slider positions 1 to 5; nothing for any other position.
std::optional<float> torchLevelForSliderPosition(int position) {
    if (position < 1 || position > 5) return std::nullopt;
    // For example, position 3 gives kTorchLevels[2], which is 0.8.
    return kTorchLevels[position - 1];
}

// The stored step sets the base, the step kept in memory the factor; every product is narrowed to a float.
double strobeInterval(float storedStep, float step) {
    // Worked example: with a stored step of 10 and an in-memory step of 10, 10 × 0.02 = 0.2 and ×
    // 1.4 gives 0.28 seconds; steps below 8 keep the base unchanged.
    float interval = static_cast<float>(static_cast<double>(storedStep) * 0.02);
    if (step >= 8 && step < 10) interval = static_cast<float>(static_cast<double>(interval) * 1.2);
    else if (step >= 10 && step < 12) interval = static_cast<float>(static_cast<double>(interval) * 1.4);
    else if (step >= 12) interval = static_cast<float>(static_cast<double>(interval) * 1.6);
    return static_cast<double>(interval);
}

bool cameraAccessAuthorized() {
    // Any status other than authorized counts as refused, including one not yet determined.
    return av::CaptureDevice::authorizationStatus(av::MediaType::video) == av::AuthorizationStatus::authorized;
}

}  // namespace

void LEDViewController::registerClass(ui::Registry& registry) {
    using C = LEDViewController;
    // Maps each outlet and action name to its member so the registry can connect them by name, and
    // registers describeState as the describe hook.
    registry.registerClass<C>("LEDViewController")
        .outlet("bannerView", &C::bannerView)
        .outlet("adView", &C::adView)
        .outlet("menuBarView", &C::menuBarView)
        .outlet("titleLabel", &C::titleLabel)
        .outlet("brightnessSettingsButton", &C::brightnessSettingsButton)
        .outlet("brightnessBarView", &C::brightnessBarView)
        .outlet("brightnessCloseButton", &C::brightnessCloseButton)
        .outlet("brightnessSlider", &C::brightnessSlider)
        .outlet("powerButton", &C::powerButton)
        .outlet("selectSimpleModeButton", &C::selectSimpleModeButton)
        .outlet("selectStrobeModeButton", &C::selectStrobeModeButton)
        .outlet("selectSOSModeButton", &C::selectSOSModeButton)
        .outlet("powerButtonOutline", &C::powerButtonOutline)
        .outlet("strobeSpeedControl", &C::strobeSpeedControl)
        .outlet("strobeSpeedIndicator", &C::strobeSpeedIndicator)
        .outlet("strobeSpeedPlusButton", &C::strobeSpeedPlusButton)
        .outlet("strobeSpeedMinusButton", &C::strobeSpeedMinusButton)
        .outlet("lockButton", &C::lockButton)
        .outlet("lockButtonBottomLayoutConstraint", &C::lockButtonBottomLayoutConstraint)
        .outlet("lockScreenView", &C::lockScreenView)
        .outlet("alertBannerTopPosition", &C::alertBannerTopPosition)
        .outlet("alertBannerTextBottomMargin", &C::alertBannerTextBottomMargin)
        .outlet("alertBannerView", &C::alertBannerView)
        .outlet("alertBannerIcon", &C::alertBannerIcon)
        .outlet("alertBannerTitle", &C::alertBannerTitle)
        .outlet("alertBannerText", &C::alertBannerText)
        .outlet("alertBannerButtonsView", &C::alertBannerButtonsView)
        .outlet("alertBannerCancelButton", &C::alertBannerCancelButton)
        .outlet("alertBannerPrimaryButton", &C::alertBannerPrimaryButton)
        .outlet("glintcastBannerView", &C::glintcastBannerView)
        .action("showScreenViewController:", &C::showScreenViewController)
        .action("pushDownPowerButton:", &C::pushDownPowerButton)
        .action("releasePowerButton:", &C::releasePowerButton)
        .action("pushModeButton:", &C::pushModeButton)
        .action("pushStrobeSpeedButton:", &C::pushStrobeSpeedButton)
        .action("pushBrightnessButton:", &C::pushBrightnessButton)
        .action("moveBrightnessSlider:", &C::moveBrightnessSlider)
        .action("releaseBrightnessSlider:", &C::releaseBrightnessSlider)
        .action("toggleLockScreen:", &C::toggleLockScreen)
        .action("cancelAlertBannerAction", &C::cancelAlertBannerAction)
        .action("primaryAlertBannerAction", &C::primaryAlertBannerAction)
        .action("openSystempreferences", &C::openSystempreferences)
        .describe(&C::describeState);
}

LEDViewController::LEDViewController() = default;
LEDViewController::~LEDViewController() = default;

// ---- View lifecycle ----

void LEDViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // Each load makes its own controllers; the torch finding itself is kept once per process in
    // FlashControllerState.
    flashController = std::make_shared<FlashController>();
    adController = std::make_shared<AdController>();
    setupSliders();
    // Clearing both timers means the first toggleLight call sees no running strobe or SOS.
    strobeLEDTimer.reset();
    sosLEDTimer.reset();

    // The registrations end with the screen: the centre holds it weakly.
    auto& center = foundation::NotificationCenter::defaultCenter();
    const auto me = self<LEDViewController>();
    // Each LED mode's notification name comes from that mode's route.
    auto notification = [](LightMode mode) { return std::string(routes::of(mode).notification); };
    // A post of allLEDLightOff puts out every light on this screen, whatever the mode.
    center.observe(me, notifications::allLEDLightOff,
                   [](LEDViewController& led, const foundation::Notification&) { led.killAllLight(); });
    center.observe(me, notification(LightMode::simpleLED), &LEDViewController::simpleModeFromPostNotification);
    center.observe(me, notification(LightMode::strobeLED), &LEDViewController::strobeModeFromPostNotification);
    center.observe(me, notification(LightMode::sosLED), &LEDViewController::sosModeFromPostNotification);

    auto& s = state();
    // ledTorchLevel keeps the stored value even when it matches none of the five levels.
    s.ledTorchLevel = defaults().floatForKey(settingskeys::LEDBrightnessLevel);
    int position = 1;  // also for a level that is none of the five
    for (int p = 1; p <= 5; ++p)
        if (torchLevelForSliderPosition(p) == s.ledTorchLevel) position = p;
    if (auto slider = brightnessSlider.lock()) slider->setValue(static_cast<float>(position), false);

    // The pattern is copied so that firesosLEDTimer can index it with bounds-checked at().
    sosMorseCodeArray.assign(lightscreens::kSOSPattern.begin(), lightscreens::kSOSPattern.end());
    if (auto lock = lockScreenView.lock()) lock->setHidden(true);

    // Simple for every start-up value but the two other LED modes.
    const ModeRoute* startup = routes::forStartupMode(defaults().stringForKey(settingskeys::startup_mode).value_or(""));
    // startMode also puts out any light and logs the mode; it runs unanimated here.
    startMode(startup && startup->screen == LightScreen::led ? startup->mode : LightMode::simpleLED, false);

    s.ledStrobeStep = storedStrobeStep();
    if (auto indicator = strobeSpeedIndicator.lock())
        indicator->setImage(ui::Image::named(speedIndicatorImageName(s.ledStrobeStep)));
    // Enables the plus and minus buttons to suit the restored step.
    checkStrobeSpeed();
    if (auto control = strobeSpeedControl.lock()) control->setAlpha(s.ledMode == LightMode::strobeLED ? 1 : 0);
    // The banner starts hidden at its rest position, ready to slide in.
    resetAlertBannerForAnimation();
    if (auto banner = alertBannerView.lock()) {
        banner->layer().cornerRadius = 10;
        banner->setEffect(ui::BlurEffect{kBannerBlurStyle});
    }
}

void LEDViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    auto& s = state();
    auto& launch = LaunchState::current();
    // Only this setting can switch the light on when the screen appears. Tap-to-light and a URL
    // launch both keep it off.
    if (defaults().boolForKey(settingskeys::start_with_lights_on)) {
        if (defaults().boolForKey(settingskeys::led_taptolight)) {
            s.ledLightOn = false;
        } else if (launch.startScreenModeViaURL) {
            s.ledLightOn = false;
        } else {
            s.ledLightOn = true;
            // ledLightOn is set before the call so that a refusal by the camera can overwrite it
            // with the torch's real state.
            toggleLight(true);
        }
    } else {
        s.ledLightOn = false;
    }
    // The URL flag counts for one appearance only, so later appearances switch on again.
    launch.startScreenModeViaURL = false;
    // modeFromPostNotification reads this flag to decide whether it may switch on.
    s.ledViewVisible = true;
}

void LEDViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    auto& s = state();
    // This reads the latest torch finding made in the process rather than probing the hardware
    // here.
    s.ledAvailable = flashController->checkLEDHardware();
    std::weak_ptr<LEDViewController> weak = weakSelf<LEDViewController>();
    foundation::RunLoop* mainLoop = &foundation::RunLoop::main();
    if (s.ledAvailable) {
        // Only an undetermined status triggers the system prompt. The answer is moved to the main
        // run loop before it touches views, and the weak pointer skips a screen that is already
        // gone.
        if (av::CaptureDevice::authorizationStatus(av::MediaType::video) == av::AuthorizationStatus::notDetermined) {
            av::CaptureDevice::requestAccess(av::MediaType::video, [weak, mainLoop](bool granted) {
                mainLoop->dispatchAsync([weak, granted] {
                    auto self = weak.lock();
                    if (!self) return;
                    // Granted access removes the banner; a refusal swaps in the access banner.
                    if (granted) self->hideAlertBanner();
                    else self->showNoCameraAccessAlert();
                });
            });
        }
    } else {
        showNoLEDAlert();
    }

    // Ad banners are requested only once the tracking question has been answered.
    adplacement::afterTrackingAnswer([weak] {
        if (auto self = weak.lock()) self->requestAdBanners();
    });
}

void LEDViewController::viewDidLayoutSubviews() { ui::ViewController::viewDidLayoutSubviews(); }

void LEDViewController::didReceiveMemoryWarning() { ui::ViewController::didReceiveMemoryWarning(); }

ui::StatusBarStyle LEDViewController::preferredStatusBarStyle() const { return ui::StatusBarStyle::lightContent; }

void LEDViewController::viewWillDisappear(bool animated) {
    // The torch is switched off directly first, then killAllLight stops any timer. Clearing
    // ledViewVisible afterwards keeps later mode notifications from lighting it.
    flashController->toggleLEDFlash(false);
    killAllLight();
    state().ledViewVisible = false;
    ui::ViewController::viewWillDisappear(animated);
}

// ---- Modes ----

void LEDViewController::checkStrobeSpeed() {
    const float step = state().ledStrobeStep;
    // Minus slows the strobe, so it is disabled at step 12; plus is disabled at step 1.
    if (auto minus = strobeSpeedMinusButton.lock()) minus->setEnabled(step < kSlowestStrobeStep);
    if (auto plus = strobeSpeedPlusButton.lock()) plus->setEnabled(step > kFastestStrobeStep);
}

void LEDViewController::showScreenViewController(ui::Object* sender) {
    ui::Window* key = ui::Application::shared().keyWindow();
    const auto& root = key ? key->rootViewController() : nullptr;
    // The match must be exactly ScreenViewController, not a subclass. In that case this screen is
    // dismissed; otherwise the segue opens the screen mode.
    if (lightscreens::isExactly<ScreenViewController>(root)) dismiss(true);
    else performSegue(storyboardnames::showScreenMode, sender);
}

void LEDViewController::simpleModeFromPostNotification(const foundation::Notification&) {
    modeFromPostNotification(LightMode::simpleLED);
}
void LEDViewController::strobeModeFromPostNotification(const foundation::Notification&) {
    modeFromPostNotification(LightMode::strobeLED);
}
void LEDViewController::sosModeFromPostNotification(const foundation::Notification&) {
    modeFromPostNotification(LightMode::sosLED);
}

void LEDViewController::modeFromPostNotification(LightMode mode) {
    // startMode puts any light out first, so the mode always starts dark.
    startMode(mode, false);
    // With tap-to-light the light comes on only while the power button is held, never from a
    // notification.
    if (defaults().boolForKey(settingskeys::led_taptolight)) return;
    // While the screen is away the coming appearance decides about switching on.
    if (!state().ledViewVisible && defaults().boolForKey(settingskeys::start_with_lights_on)) return;
    // toggleLight also reports true without camera access, so ledLightOn can be true while the
    // torch stays dark.
    if (toggleLight(true)) state().ledLightOn = true;
}

void LEDViewController::initSimpleLEDMode(bool animated) { startMode(LightMode::simpleLED, animated); }
void LEDViewController::initStrobeLEDMode(bool animated) { startMode(LightMode::strobeLED, animated); }
void LEDViewController::initSOSLEDMode(bool animated) { startMode(LightMode::sosLED, animated); }

void LEDViewController::startMode(LightMode mode, bool animated) {
    // The light is put out while the old mode is still set, so toggleLight takes the old mode's
    // branch.
    killAllLight();
    state().ledMode = mode;
    rotatePowerButtonOutline(animated);
    // The warning appears on every strobe start until "Don't Show Again" clears the setting.
    if (mode == LightMode::strobeLED && defaults().boolForKey(settingskeys::showSeizureWarning_LED)) {
        auto alert = std::make_shared<ui::AlertController>(localized("stroboscopeHelp.Alert.Title"), localized("stroboscopeHelp"),
                                                           ui::AlertControllerStyle::alert);
        alert->addAction({localized("Don't Show Again"), ui::AlertActionStyle::defaultStyle, [](const ui::AlertAction&) {
                              defaults().setBool(settingskeys::showSeizureWarning_LED, false);
                              defaults().synchronize();
                          }});
        alert->addAction({localized("OK"), ui::AlertActionStyle::cancel, nullptr});
        present(alert, true);
    }
    // Every mode start, whether from load, a button or a notification, is donated and logged.
    donateModeActivity(*this, mode);
    services::Analytics::logEvent("view_item", {{"item_name", std::string(routes::of(mode).itemName)}});
}

// ---- The light ----

bool LEDViewController::toggleLight(bool on) {
    auto& s = state();
    // Without access nothing is switched and true is returned. The banner appears only when a
    // torch exists, since otherwise the no-LED banner already explains the dark torch.
    if (!cameraAccessAuthorized()) {
        if (s.ledAvailable) showNoCameraAccessAlert();
        return true;
    }
    // In the stroboscope and the SOS a running timer is stopped whatever `on` says.
    bool result = on;
    // result is what the power button shows: `on` itself, false once a running timer is stopped,
    // or ledLightOn after a refusal. For example, calling toggleLight(true) in strobe mode with
    // the timer running stops it and deselects the button.
    bool switched = true;
    if (s.ledMode == LightMode::simpleLED) {
        switched = switchTorch(on);
    } else if (s.ledMode == LightMode::strobeLED) {
        if (strobeLEDTimer && strobeLEDTimer->isValid()) {
            switched = stopLightTimer(strobeLEDTimer);
            result = false;
        } else if (on) {
            const double interval = strobeInterval(storedStrobeStep(), s.ledStrobeStep);
            // The interval takes its base from the stored step and its factor from the in-memory
            // step.
            switched = startLightTimer(strobeLEDTimer, interval, &LEDViewController::firestrobeLEDTimer);
        } else if (flashController->isLEDFlashOn()) {
            switched = switchTorch(false);  // left lit by a step the camera refused
        }
    } else if (s.ledMode == LightMode::sosLED) {
        if (sosLEDTimer && sosLEDTimer->isValid()) {
            switched = stopLightTimer(sosLEDTimer);
            result = false;
        } else if (on) {
            s.ledSOSIndex = 0;
            switched = startLightTimer(sosLEDTimer, kSOSStepSeconds, &LEDViewController::firesosLEDTimer);
        } else if (flashController->isLEDFlashOn()) {
            switched = switchTorch(false);
        }
    }
    // After a refusal, switchTorch has already copied the torch's real state into ledLightOn, and
    // the button shows that.
    if (!switched) result = s.ledLightOn;
    if (auto button = powerButton.lock()) button->setSelected(result);
    return switched;
}

// While another app uses the camera the torch keeps its state, and the light's state follows it.
bool LEDViewController::switchTorch(bool on) {
    // toggleLEDFlash is false only when the configuration lock was refused, and then the torch's
    // state is left as it was.
    if (flashController->toggleLEDFlash(on)) return true;
    state().ledLightOn = flashController->isLEDFlashOn();
    return false;
}

// Schedules a repeating step and runs it once at once. The timer holds the screen until it is
// invalidated. False when the first step could not switch the torch (and so stopped the timer).
bool LEDViewController::startLightTimer(std::shared_ptr<foundation::Timer>& timer, double interval,
                                        void (LEDViewController::*step)()) {
    // The timer's closure holds a strong reference to the screen.
    auto self = this->self<LEDViewController>();
    timer = foundation::Timer::scheduled(foundation::seconds(interval), true,
                                         [self, step](foundation::Timer&) { ((*self).*step)(); });
    // fire() runs the first step now instead of after one interval. If the camera refuses that
    // step, stopRefusedLightTimer resets this same member, so the return below sees nullptr.
    timer->fire();
    return timer != nullptr;
}

bool LEDViewController::stopLightTimer(std::shared_ptr<foundation::Timer>& timer) {
    // ledLightOn is cleared before the switch-off; if the camera refuses it, switchTorch
    // overwrites the value with the torch's state.
    timer->invalidate();
    timer.reset();
    state().ledLightOn = false;
    return switchTorch(false);
}

// A step the camera refused stops its timer rather than run on without the torch.
void LEDViewController::stopRefusedLightTimer(std::shared_ptr<foundation::Timer>& timer) {
    timer->invalidate();
    timer.reset();
    // The button shows whatever torch state switchTorch left in ledLightOn.
    if (auto button = powerButton.lock()) button->setSelected(state().ledLightOn);
}

void LEDViewController::firestrobeLEDTimer() {
    auto& s = state();
    // Each fire inverts the light. ledLightOn changes only once the switch succeeds, so the next
    // fire retries from the torch's real state.
    const bool lit = !s.ledLightOn;
    if (!switchTorch(lit)) return stopRefusedLightTimer(strobeLEDTimer);
    s.ledLightOn = lit;
}

void LEDViewController::firesosLEDTimer() {
    auto& s = state();
    // An entry of 1 lights the torch and any other value darkens it; at() throws if the index is
    // out of range.
    const bool lit = sosMorseCodeArray.at(static_cast<std::size_t>(s.ledSOSIndex)) == 1;
    if (!switchTorch(lit)) return stopRefusedLightTimer(sosLEDTimer);
    s.ledLightOn = lit;
    const auto last = static_cast<std::int32_t>(sosMorseCodeArray.size()) - 1;
    // The pattern loops: with n entries, index n-1 wraps to 0.
    s.ledSOSIndex = s.ledSOSIndex == last ? 0 : s.ledSOSIndex + 1;
}

void LEDViewController::killAllLight() {
    // The switch-off runs under the current mode, while both timers below are cleared whatever the
    // mode.
    if (toggleLight(false)) state().ledLightOn = false;
    if (strobeLEDTimer) strobeLEDTimer->invalidate();
    strobeLEDTimer.reset();
    if (sosLEDTimer) sosLEDTimer->invalidate();
    sosLEDTimer.reset();
}

void LEDViewController::rotatePowerButtonOutline(bool animated) {
    const LightMode mode = state().ledMode;
    // SOS tilts the outline -25°, strobe 0° and simple 25°; a right-to-left layout mirrors these,
    // so simple becomes -25° (about -0.436 rad).
    double degrees = mode == LightMode::sosLED ? -25 : mode == LightMode::strobeLED ? 0 : 25;
    if (ui::View::userInterfaceLayoutDirection(view()->semanticContentAttribute()) == ui::LayoutDirection::rightToLeft)
        degrees = -degrees;
    auto outline = powerButtonOutline.lock();
    auto control = strobeSpeedControl.lock();
    // A zero duration applies the change at once when `animated` is false.
    ui::View::animate(animated ? 0.2 : 0, [&] {
        if (outline) {
            outline->setTransform(ui::Transform::identity());
            outline->setTransform(ui::Transform::rotationBy(degrees * std::numbers::pi / 180));
        }
        if (control) control->setAlpha(mode == LightMode::strobeLED ? 1 : 0);
    });
}

// ---- Controls ----

void LEDViewController::pushDownPowerButton(ui::Object*) {
    // Only tap-to-light acts on the press: it lights here, and the release then inverts ledLightOn
    // back to false and switches off. Without it, only the release acts, toggling the light.
    if (!defaults().boolForKey(settingskeys::led_taptolight)) return;
    haptics::impact();
    state().ledLightOn = true;
    toggleLight(true);
}

void LEDViewController::releasePowerButton(ui::Object*) {
    auto& s = state();
    // ledLightOn is flipped first and toggleLight then follows it.
    s.ledLightOn = !s.ledLightOn;
    toggleLight(s.ledLightOn);
    haptics::impact();
}

void LEDViewController::pushModeButton(ui::View* sender) {
    haptics::selection();
    // The tag is the mode's number; only the LED modes' numbers start one.
    const ModeRoute* route = sender ? routes::forMode(static_cast<LightMode>(sender->tag())) : nullptr;
    // Unknown tags give no route, and routes to other screens are ignored.
    if (route && route->screen == LightScreen::led) startMode(route->mode, true);
}

void LEDViewController::pushStrobeSpeedButton(ui::View* sender) {
    auto& s = state();
    // Only the "+" label speeds up; any other label, or no sender, slows down. The step is not
    // clamped here, since checkStrobeSpeed disables each button at its end.
    if (sender && sender->accessibilityLabel() == "+") s.ledStrobeStep -= 1;
    else s.ledStrobeStep += 1;
    checkStrobeSpeed();
    if (auto indicator = strobeSpeedIndicator.lock())
        indicator->setImage(ui::Image::named(speedIndicatorImageName(s.ledStrobeStep)));
    // Saved at once because strobeInterval takes its base from the stored step.
    defaults().setFloat(settingskeys::LEDStrobeSpeed, s.ledStrobeStep);
    defaults().synchronize();
    // A running strobe restarts at the new interval. Since ledLightOn is set true first, its first
    // step puts the torch out.
    if (strobeLEDTimer && strobeLEDTimer->isValid()) {
        killAllLight();
        s.ledLightOn = true;
        toggleLight(true);
    }
    // Reaching either end gives a warning buzz instead of a tick.
    if (s.ledStrobeStep == kSlowestStrobeStep || s.ledStrobeStep == kFastestStrobeStep) haptics::warning();
    else haptics::selection();
    services::Analytics::logEvent("Change_Led_Strobe_Speed");
}

void LEDViewController::pushBrightnessButton(ui::Object*) {
    auto bar = brightnessBarView.lock();
    auto menu = menuBarView.lock();
    auto open = brightnessSettingsButton.lock();
    auto close = brightnessCloseButton.lock();
    if (!bar || !menu) return;
    // A bar fading out is hidden only by the fade's ending; it counts as closed from the fade's start.
    const bool opening = bar->isHidden() || bar->alpha() == 0;
    // Opening turns both buttons by -45°, and closing turns them back to 0.
    const double angle = opening ? -std::numbers::pi / 4 : 0;
    if (opening) {
        bar->setAlpha(0);
        bar->setHidden(false);
    } else {
        menu->setAlpha(0);
        menu->setHidden(false);
    }
    ui::View::animate(
        0.2, 0, ui::animationCurveEaseOut,
        [&] {
            bar->setAlpha(opening ? 1 : 0);
            menu->setAlpha(opening ? 0 : 1);
            if (open) open->setTransform(ui::Transform::rotationBy(angle));
            if (close) close->setTransform(ui::Transform::rotationBy(angle));
        },
        brightnessBarChange_.beginEndingWith(
            [opening, weakBar = std::weak_ptr<ui::View>(bar), weakMenu = std::weak_ptr<ui::View>(menu)] {
                if (auto hidden = (opening ? weakMenu : weakBar).lock()) hidden->setHidden(true);
            }));
}

void LEDViewController::moveBrightnessSlider(ui::Slider* sender) {
    // A null sender falls back to the slider outlet.
    auto slider = sender ? sender->self<ui::Slider>() : brightnessSlider.lock();
    if (!slider) return;
    auto& s = state();
    // The slider snaps to the nearest whole position, so 2.6 becomes 3 and level 0.8.
    const float position = std::round(slider->value());
    slider->setValue(position);
    // A position outside 1 to 5 keeps the previous level, which is still stored below.
    if (const auto level = torchLevelForSliderPosition(static_cast<int>(position))) s.ledTorchLevel = *level;
    // Stored on every move because setUpBrightnessLevel reads the level from the store.
    defaults().setFloat(settingskeys::LEDBrightnessLevel, s.ledTorchLevel);
    defaults().synchronize();
    // Without camera access `ledLightOn` can be true while the torch is dark; lit from here, the torch
    // could not be put out again, since every switch-off goes through the access check.
    if (s.ledLightOn && cameraAccessAuthorized()) flashController->setUpBrightnessLevel();
}

void LEDViewController::releaseBrightnessSlider(ui::Slider* sender) {
    auto slider = sender ? sender->self<ui::Slider>() : brightnessSlider.lock();
    if (!slider) return;
    services::Analytics::logEvent("Moved_LED_Brightness_Slider", {{"slider_value", foundation::Value(slider->value())}});
}

void LEDViewController::toggleLockScreen(ui::Object*) {
    auto lock = lockScreenView.lock();
    // Without a lock view nothing toggles and the button shows the open image.
    if (lock) lock->setHidden(!lock->isHidden());
    const bool locked = lock && !lock->isHidden();
    if (auto button = lockButton.lock())
        button->setBackgroundImage(ui::Image::named(locked ? "lockButtonClosed" : "lockButtonOpen"), ui::ControlState::normal);
    haptics::selection();
    services::Analytics::logEvent("Toggle_Lock_Screen");
}

// Only the knob is drawn.
void LEDViewController::setupSliders() {
    auto slider = brightnessSlider.lock();
    if (!slider) return;
    slider->setThumbImage(ui::Image::named("sliderKnob"), ui::ControlState::normal);
    // One empty image serves for both tracks, so only the knob shows.
    const ui::Image noTrack;
    slider->setMinimumTrackImage(noTrack, ui::ControlState::normal);
    slider->setMaximumTrackImage(noTrack, ui::ControlState::normal);
}

// ---- Alert banner ----

void LEDViewController::resetAlertBannerForAnimation() {
    // Resets to the rest top, transparent and hidden, and applies the layout at once, so the next
    // show animates from 40 to 74.
    if (auto top = alertBannerTopPosition.lock()) top->setConstant(kBannerRestTop);
    if (auto banner = alertBannerView.lock()) {
        banner->setAlpha(0);
        banner->setHidden(true);
    }
    view()->layoutIfNeeded();
}

void LEDViewController::showAlertBanner() {
    alertBannerChange_.begin();
    auto banner = alertBannerView.lock();
    // The banner is unhidden before the animation so its alpha can fade from 0 to 1.
    if (banner) banner->setHidden(false);
    auto top = alertBannerTopPosition.lock();
    ui::View::animate(0.3, [&] {
        if (top) top->setConstant(kBannerShownTop);
        if (banner) banner->setAlpha(1);
        view()->layoutIfNeeded();
    });
}

void LEDViewController::hideAlertBanner() {
    auto banner = alertBannerView.lock();
    std::weak_ptr<LEDViewController> weak = weakSelf<LEDViewController>();
    // Fades out in 0.1 s, and the completion resets the position and hidden state through a weak
    // pointer.
    ui::View::animate(
        0.1, 0, ui::animationNone,
        [&] {
            if (banner) banner->setAlpha(0);
        },
        alertBannerChange_.beginEndingWith([weak] {
            if (auto self = weak.lock()) self->resetAlertBannerForAnimation();
        }));
}

// What one kind of banner shows; without button titles the buttons keep theirs.
struct LEDViewController::AlertBannerVariant {
    // Keys are looked up in the main bundle; null cancel and primary keys leave the button titles
    // untouched.
    const char* icon;
    const char* titleKey;
    const char* textKey;
    const char* cancelKey;
    const char* primaryKey;
    double textBottomMargin;  // room below the text for the row of buttons, or none
};

void LEDViewController::showNoLEDAlert() {
    // The no-torch banner sets no button titles and uses a 16-point text margin.
    fillAlertBanner({"noLEDIcon", "noFlash.Alert.Title", "noFlash.Alert.Message", nullptr, nullptr, 16});
    showAlertBanner();
}

void LEDViewController::showNoCameraAccessAlert() {
    // The access banner titles both buttons, and its 60-point margin leaves room for the button
    // row below the text.
    fillAlertBanner({"cameraAccessGraphic", "noCameraAccess.Alert.Title", "noCameraAccess.Alert.Message",
                     "noCameraAccess.Alert.Cancel", "noCameraAccess.Alert.Settings", 60});
    showAlertBanner();
}

// A banner already shown is filled anew; the layout is settled before it slides in.
void LEDViewController::fillAlertBanner(const AlertBannerVariant& variant) {
    if (auto icon = alertBannerIcon.lock()) icon->setImage(ui::Image::named(variant.icon));
    if (auto title = alertBannerTitle.lock()) title->setText(localized(variant.titleKey));
    if (auto text = alertBannerText.lock()) text->setText(localized(variant.textKey));
    if (auto cancel = alertBannerCancelButton.lock(); cancel && variant.cancelKey)
        cancel->setTitle(localized(variant.cancelKey), ui::ControlState::normal);
    if (auto primary = alertBannerPrimaryButton.lock(); primary && variant.primaryKey)
        primary->setTitle(localized(variant.primaryKey), ui::ControlState::normal);
    if (auto margin = alertBannerTextBottomMargin.lock()) margin->setConstant(variant.textBottomMargin);
    // The layout is applied now so the new text height is in place before any slide-in.
    view()->layoutIfNeeded();
}

void LEDViewController::cancelAlertBannerAction() { hideAlertBanner(); }

void LEDViewController::primaryAlertBannerAction() {
    hideAlertBanner();
    // The banner goes first, then the system settings open.
    openSettingsPage();
}

void LEDViewController::openSystempreferences() {
    services::Analytics::logEvent("Open_System_Preferences", {{"from_mode", "LED"}});
    openSettingsPage();
}

void LEDViewController::openSettingsPage() {
    // A settings string that fails to parse opens nothing.
    if (auto url = foundation::URL::fromString(ui::Application::openSettingsURLString)) ui::Application::shared().open(*url);
}

// ---- Simulator ----

void LEDViewController::describeState(std::vector<std::string>& words) const {
    // Produces words such as "mode=…", "light=on" and "power=selected", one per aspect of the
    // screen.
    const auto& s = LEDScreenState::current();
    auto number = [](float v) {
        char text[32];
        // No decimals, so the slider value 3.0 becomes "3".
        std::snprintf(text, sizeof text, "%0.f", static_cast<double>(v));
        return std::string(text);
    };
    words.push_back("mode=" + routes::nameOf(s.ledMode));
    words.push_back(std::string("light=") + (s.ledLightOn ? "on" : "off"));
    auto button = powerButton.lock();
    words.push_back(std::string("power=") + (button && button->isSelected() ? "selected" : "deselected"));
    words.push_back("strobeStep=" + number(s.ledStrobeStep));
    if (auto slider = brightnessSlider.lock()) words.push_back("slider=" + number(slider->value()));
    auto lock = lockScreenView.lock();
    words.push_back(std::string("lock=") + (lock && !lock->isHidden() ? "locked" : "open"));
    std::string bannerWord = "hidden";
    auto banner = alertBannerView.lock();
    auto icon = alertBannerIcon.lock();
    if (banner && !banner->isHidden()) {
        const std::string iconName = icon && icon->image() ? icon->image()->name() : "";
        // The icon name tells the two banner kinds apart; a visible banner with any other icon
        // reads "shown".
        bannerWord = iconName == "noLEDIcon" ? "no-led" : iconName == "cameraAccessGraphic" ? "no-camera-access" : "shown";
    }
    words.push_back("banner=" + bannerWord);
    std::vector<std::string> ads;
    // Each of the two ad slots that is shown adds its word.
    if (adplacement::isAdShown(adView.lock().get(), bannerView.lock().get())) ads.push_back("admob");
    if (adplacement::isAdShown(glintcastBannerView.lock().get(), glintcastBannerWebView.get())) ads.push_back("web");
    // The result is "none", the single word, or both words joined by "+".
    words.push_back("ad=" + (ads.empty() ? std::string("none") : ads.size() == 1 ? ads[0] : ads[0] + "+" + ads[1]));
}
