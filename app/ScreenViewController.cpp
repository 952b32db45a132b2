/*
 * Runs the screen light: the root view's background is the light, painted per mode, with repeating
 * timers driving the colour fades, the strobe and the SOS pattern. Modes start from notifications
 * (from the mode menu with itself as sender, or from routing with none), from the start-up setting
 * at load, and on power-on. Each start sets activeLightMode and then goes through
 * initScreenModeFromMenu, which resets the controls and drops every timer before the mode paints
 * its colour and starts its timer. Power, strobe phase, SOS index, fade phase, graffiti colour and
 * the menu-bar pan live in ScreenLightState, and colour and speed settings live in user defaults,
 * written by the settings panel's delegate calls. The controller also hosts the mode menu child,
 * the settings panel as a menu-bar dropdown or a popover, the seizure warning, and the save and
 * restore of screen brightness.
 */
#include "ScreenViewController.h"

#include "Haptics.h"
#include "InAppNotifications.h"
#include "LEDViewController.h"
#include "LightScreens.h"
#include "ModeActivityDonation.h"
#include "ModeRoutes.h"
#include "ScreenLightState.h"
#include "ScreenModeSelectionViewController.h"
#include "ScreenSettingsViewController.h"
#include "SettingsKeys.h"
#include "StoryboardNames.h"

#include "foundation/Bundle.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Process.h"
#include "foundation/Timer.h"
#include "foundation/URL.h"
#include "foundation/UserDefaults.h"
#include "services/Analytics.h"
#include "ui/AlertController.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Compositor.h"
#include "ui/LayoutConstraint.h"
#include "ui/PanGestureRecognizer.h"
#include "ui/Registry.h"
#include "ui/Screen.h"
#include "ui/Switch.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/UIProfile.h"
#include "ui/Window.h"

#include <typeinfo>
#include <utility>

namespace {

// Height of the menu bar with the dropdown closed: the dropdown opens by adding the panel's height
// to it, and isSettingsDropdownOpen compares the bar's frame with it plus the top safe-area inset.
constexpr double kClosedMenuBarHeight = 74;

// The settings panel's shortest strobe interval (its slider's minimum).
constexpr float kShortestStrobeSeconds = 0.02f;

foundation::UserDefaults& defaults() { return foundation::UserDefaults::standard(); }

// The stored strobe interval, no shorter than the panel offers: only a damaged store holds a shorter one,
// and one of 0 or below would flash the screen as fast as a timer can fire.
float storedStrobeSeconds() {
    const float seconds = defaults().floatForKey(settingskeys::stroboscopeMode_SpeedValue);
    return seconds >= kShortestStrobeSeconds ? seconds : kShortestStrobeSeconds;  // not a number, too
}

std::string localized(const std::string& key) { return foundation::Bundle::main().localizedString(key, ""); }

// Index 0 and any index outside 1 to 3 give white; indices 1 to 3 follow the order of the title
// keys in pushLightGraffitiColorButton, after white.
ui::Color graffitiColor(std::int32_t index) {
    switch (index) {
        case 1: return ui::Color::hsb(1.0 / 36.0, 1, 1, 1);
        case 2: return ui::Color::hsb(0.25, 1, 1, 1);
        case 3: return ui::Color::hsb(7.0 / 12.0, 1, 1, 1);
        default: return ui::Color::white();
    }
}

ui::Color colorModeColor(float hue, float saturation, float brightness) { return ui::Color::hsb(hue, saturation, brightness, 1); }

// Every colour-changing colour uses the stored saturation and full brightness; only the hue
// differs between the three.
ui::Color colorChangingColor(float hue) {
    return ui::Color::hsb(hue, defaults().floatForKey(settingskeys::colorChangingMode_SaturationValue), 1, 1);
}

double topSafeAreaInset() {
    // Before any key window exists, the device profile's inset is used instead.
    if (ui::Window* window = ui::Application::shared().keyWindow()) return window->safeAreaInsets().top;
    return ui::UIProfile::current().topSafeAreaInset;
}

void animateEaseOut(double duration, const std::function<void()>& changes, ui::View::Completion completion = {}) {
    ui::View::animate(duration, 0, ui::animationCurveEaseOut, changes, std::move(completion));
}

}  // namespace

// Registers the outlets and actions under the names the nib connects, and names the menu and
// settings child controllers for the registry.
void ScreenViewController::registerClass(ui::Registry& registry) {
    using C = ScreenViewController;
    registry.registerClass<C>("ScreenViewController")
        .outlet("doubleTapGestureRecognizer", &C::doubleTapGestureRecognizer)
        .outlet("baseMenuView", &C::baseMenuView)
        .outlet("secondColorChangingView", &C::secondColorChangingView)
        .outlet("thirdColorChangingView", &C::thirdColorChangingView)
        .outlet("lightGraffitiBar", &C::lightGraffitiBar)
        .outlet("menubarHeightConstraint", &C::menubarHeightConstraint)
        .outlet("onOffSwitch", &C::onOffSwitch)
        .outlet("settingsButton", &C::settingsButton)
        .outlet("onOffSwitchEdgeDistanceConstraint", &C::onOffSwitchEdgeDistanceConstraint)
        .action("toggleOnOffSwitch:", &C::toggleOnOffSwitch)
        .action("doubleTapView:", &C::doubleTapView)
        .action("touchViewInGraffitiMode:", &C::touchViewInGraffitiMode)
        .action("pushLightGraffitiColorButton:", &C::pushLightGraffitiColorButton)
        .action("pushModeSelectionButton:", &C::pushModeSelectionButton)
        .action("pushSettingsButton:", &C::pushSettingsButton)
        .action("showLEDViewController:", &C::showLEDViewController)
        .action("openSystempreferences", &C::openSystempreferences)
        .action("moveMenuBar:", &C::moveMenuBar)
        .describe(&C::describeState)
        .child("menu", &C::screenModeSelectionViewController)
        .child("settings", &C::screenSettingsViewController);
}

ScreenViewController::ScreenViewController() = default;

// A controller that goes stops its own timers: nothing it leaves behind keeps changing the shared state.
ScreenViewController::~ScreenViewController() { dropTimers(); }

// ---- View lifecycle --------------------------------------------------------------------------------

void ScreenViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // The menu is created and added here, so its view exists before any notification can ask to
    // toggle it.
    setupModeSelection();
    setupGestures();
    // Saves the brightness the screen had before the light took over; viewWillDisappear and
    // showLEDViewController restore it.
    safeScreenBrighness();
    // Clears any timers left from an earlier load before a start can schedule new ones.
    dropTimers();
    // fireSOSTimer lights a step only where this copied pattern holds 1.
    sosMorseCodeArray.assign(lightscreens::kSOSPattern.begin(), lightscreens::kSOSPattern.end());

    // The panel is created once per view load, and its delegate is this controller, so every
    // slider move returns through the didChoose methods below.
    screenSettingsViewController = ui::ViewController::fromNib<ScreenSettingsViewController>("ScreenSettingsViewController");
    screenSettingsViewController->delegate = self<ScreenViewController>();

    auto& center = foundation::NotificationCenter::defaultCenter();
    const auto me = self<ScreenViewController>();
    using enum LightMode;
    auto notification = [](LightMode mode) { return std::string(routes::of(mode).notification); };
    // Each mode listens on its route's notification; the handlers tell from the sender whether the
    // mode menu posted.
    center.observe(me, notifications::toggleModeSelection,
                   [](ScreenViewController& s, const foundation::Notification&) { s.toggleModeSelection(); });
    center.observe(me, notification(simple), &ScreenViewController::initSimpleModeFromPostnotification);
    center.observe(me, notification(color), &ScreenViewController::initColorModeFromPostnotification);
    center.observe(me, notification(colorChanging), &ScreenViewController::initColorChangingModeFromPostnotification);
    center.observe(me, notification(strobe), &ScreenViewController::initStrobeModeFromPostnotification);
    center.observe(me, notification(lightGraffiti), &ScreenViewController::initLightGraffitiModeFromPostnotification);
    center.observe(me, notification(sos), &ScreenViewController::initSOSModeFromPostnotification);

    auto& state = ScreenLightState::current();
    // The state before any start: simple mode, light on, strobe phase lit; if the start-up setting
    // names nothing, the early return below leaves it so, with no mode started and no colour
    // painted.
    activeLightMode = simple;
    state.screenLightOn = true;
    state.strobeLit = true;

    // The screen-light mode that the start-up setting names; simple for "auto" and the LED modes; none
    // for a value that names nothing.
    const std::string startupMode = defaults().stringForKey(settingskeys::startup_mode).value_or("");
    const ModeRoute* startup = routes::forStartupMode(startupMode);
    // For example "auto" and an LED-screen route both start simple here, while an unknown string
    // returns at once.
    if (!startup && startupMode != routes::kAutoStartupMode) return;
    const LightMode mode = startup && startup->screen == LightScreen::screenLight ? startup->mode : simple;
    // The start-up mode starts as not from the menu; the bar may auto-hide, except in light
    // graffiti.
    startMode(mode, false, mode != lightGraffiti);
    // Donated here because finishModeStart donates only for menu starts.
    donateModeActivity(*this, activeLightMode);
}

void ScreenViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    // Full brightness only while the light is on; a light switched off keeps the minimum
    // brightness togglePower set.
    if (ScreenLightState::current().screenLightOn) maxScreenBrightness();
    // Light graffiti keeps its bar even with auto-hide on.
    if (defaults().boolForKey(settingskeys::auto_hide_menubar) && activeLightMode != LightMode::lightGraffiti) hideMenuBar();
}

void ScreenViewController::viewWillDisappear(bool animated) {
    settleSeizureAlert();
    // Restores the brightness saved when the view loaded.
    resetScreenBrightness();
    ui::ViewController::viewWillDisappear(animated);
}

void ScreenViewController::didReceiveMemoryWarning() { ui::ViewController::didReceiveMemoryWarning(); }

ui::StatusBarStyle ScreenViewController::preferredStatusBarStyle() const { return ui::StatusBarStyle::lightContent; }

// ---- Mode starts -----------------------------------------------------------------------------------

void ScreenViewController::initScreenModeFromMenu(bool fromMenu, bool hideMenu) {
    // Every start, including the one a warning's answer makes, first clears any pending seizure
    // warning.
    dropSeizureAlert();
    // hideMenu alone hides nothing; the auto-hide setting must be on as well.
    if (hideMenu && defaults().boolForKey(settingskeys::auto_hide_menubar)) hideMenuBar();
    if (fromMenu) toggleModeSelection();
    // A start switches the light on. togglePower restarts the already set active mode through
    // startMode, and that nested start finds the light on and does not toggle again.
    if (!ScreenLightState::current().screenLightOn) togglePower();
    using enum LightMode;
    const auto mode = activeLightMode;
    const bool graffiti = mode == lightGraffiti;
    auto button = settingsButton.lock();
    if (button) button->setHidden(mode == simple);
    // Simple mode has no settings button, so the switch moves to 12 points from the edge; other
    // modes leave 74 points for the button.
    if (auto constraint = onOffSwitchEdgeDistanceConstraint.lock()) constraint->setConstant(mode == simple ? 12 : 74);
    // Light graffiti and SOS have nothing to set: their button offers help instead.
    if (button)
        button->setBackgroundImage(ui::Image::named(graffiti || mode == sos ? "HelpButton" : "SlidersButton"),
                                   ui::ControlState::normal);
    // Light graffiti has its own touch action for power, so the double tap is off there.
    if (doubleTapGestureRecognizer) doubleTapGestureRecognizer->setEnabled(!graffiti);
    if (auto bar = lightGraffitiBar.lock()) bar->setHidden(!graffiti);
    // Every start ends here by hiding the stacked colour views and dropping all timers, so a
    // mode's own timer has to be created after this call.
    killAllTimers();
}

// The start operation of a screen-light mode; nothing for any other value.
void ScreenViewController::startMode(LightMode mode, bool fromMenu, bool hideMenu) {
    switch (mode) {
        case LightMode::simple: return initSimpleModeFromMenu(fromMenu, hideMenu);
        case LightMode::color: return initColorModeFromMenu(fromMenu, hideMenu);
        case LightMode::colorChanging: return initColorChangingModeFromMenu(fromMenu, hideMenu);
        case LightMode::lightGraffiti: return initLightGraffitiModeModeFromMenu(fromMenu, hideMenu);
        case LightMode::strobe: return initStrobeModeModeFromMenu(fromMenu, hideMenu);
        case LightMode::sos: return initSOSModeModeFromMenu(fromMenu, hideMenu);
        default: return;
    }
}

void ScreenViewController::finishModeStart(LightMode mode, bool fromMenu) {
    // Only menu starts donate here; power-on restarts and routed starts pass false and donate
    // nothing.
    if (fromMenu) donateModeActivity(*this, activeLightMode);
    services::Analytics::logEvent("view_item",
                                  services::Analytics::StringParameters{{"item_name", std::string(routes::of(mode).itemName)}});
}

// The light is this controller's root view background.
void ScreenViewController::setLightColor(const ui::Color& color) { view()->setBackgroundColor(color); }

void ScreenViewController::initSimpleModeFromMenu(bool fromMenu, bool hideMenu) {
    activeLightMode = LightMode::simple;
    initScreenModeFromMenu(fromMenu, hideMenu);
    setLightColor(ui::Color::white());
    finishModeStart(LightMode::simple, fromMenu);
}

void ScreenViewController::initColorModeFromMenu(bool fromMenu, bool hideMenu) {
    activeLightMode = LightMode::color;
    initScreenModeFromMenu(fromMenu, hideMenu);
    setLightColor(colorModeColor(defaults().floatForKey(settingskeys::colorMode_HueValue),
                                 defaults().floatForKey(settingskeys::colorMode_SaturationValue),
                                 defaults().floatForKey(settingskeys::colorMode_BrightnessValue)));
    finishModeStart(LightMode::color, fromMenu);
}

void ScreenViewController::initColorChangingModeFromMenu(bool fromMenu, bool hideMenu) {
    activeLightMode = LightMode::colorChanging;
    initScreenModeFromMenu(fromMenu, hideMenu);
    // Colour 1 is the root background; colours 2 and 3 are painted on the stacked views, which
    // start transparent and are faded in by fadeColors.
    setLightColor(colorChangingColor(defaults().floatForKey(settingskeys::colorChangingMode_Color1Value)));
    const std::pair<std::weak_ptr<ui::View>*, const char*> stacked[] = {
        {&secondColorChangingView, settingskeys::colorChangingMode_Color2Value},
        {&thirdColorChangingView, settingskeys::colorChangingMode_Color3Value}};
    for (const auto& [outlet, key] : stacked) {
        if (auto v = outlet->lock()) {
            v->setBackgroundColor(colorChangingColor(defaults().floatForKey(key)));
            v->setAlpha(0);
            v->setHidden(false);
        }
    }
    // Repeats every 2 seconds, the length of one fade, and fires at once so the first fade starts
    // without waiting a period.
    colorChangingTimer = repeatingTimer(2.0, &ScreenViewController::fadeColors);
    colorChangingTimer->fire();
    finishModeStart(LightMode::colorChanging, fromMenu);
}

void ScreenViewController::initLightGraffitiModeModeFromMenu(bool fromMenu, bool hideMenu) {
    activeLightMode = LightMode::lightGraffiti;
    initScreenModeFromMenu(fromMenu, hideMenu);
    // The bar is always shown in light graffiti, whatever hideMenu asked.
    showMenuBar();
    const auto index = ScreenLightState::current().graffitiColorIndex;
    // A stored index outside 0 to 3 paints nothing, so the previous colour stays on screen.
    if (index >= 0 && index <= 3) setLightColor(graffitiColor(index));
    finishModeStart(LightMode::lightGraffiti, fromMenu);
}

void ScreenViewController::initStrobeModeModeFromMenu(bool fromMenu, bool hideMenu) {
    // The mode that ran before is kept so settleSeizureAlert can restore it if the warning is
    // taken away unanswered.
    const auto running = activeLightMode;
    activeLightMode = LightMode::strobe;
    // The warning appears only for menu starts with the setting on; routed starts, power-on
    // restarts and speed changes go straight to the strobe.
    if (defaults().boolForKey(settingskeys::showSeizureWarning_Screen) && fromMenu) {
        modeUnderSeizureAlert_ = running;
        // activeLightMode already reads strobe while the warning waits, but the previous mode's
        // colour and timers run on until an answer calls initScreenModeFromMenu.
        showSeizureAlertFromMenu(true, hideMenu);
    } else {
        initScreenModeFromMenu(fromMenu, hideMenu);
        startStrobe();
    }
    // Logged and, for menu starts, donated even while the strobe still waits on the warning.
    finishModeStart(LightMode::strobe, fromMenu);
}

void ScreenViewController::initSOSModeModeFromMenu(bool fromMenu, bool hideMenu) {
    activeLightMode = LightMode::sos;
    initScreenModeFromMenu(fromMenu, hideMenu);
    // Each SOS start begins the pattern from its first step.
    ScreenLightState::current().screenSOSIndex = 0;
    // Each pattern step lasts 0.3 seconds.
    sosTimer = repeatingTimer(0.3, &ScreenViewController::fireSOSTimer);
    sosTimer->fire();
    finishModeStart(LightMode::sos, fromMenu);
}

// The mode menu posts with itself as sender; routing posts with none. Light graffiti never hides the bar.
bool ScreenViewController::isFromMenu(const foundation::Notification& notification) const {
    // Compared by identity with the menu controller; with no menu, no post counts as from the
    // menu.
    return screenModeSelectionViewController && notification.sender == screenModeSelectionViewController.get();
}

void ScreenViewController::initSimpleModeFromPostnotification(const foundation::Notification& notification) {
    // fromMenu also serves as hideMenu: a menu choice may hide the bar, a routed start never does.
    initSimpleModeFromMenu(isFromMenu(notification), isFromMenu(notification));
}

void ScreenViewController::initColorModeFromPostnotification(const foundation::Notification& notification) {
    initColorModeFromMenu(isFromMenu(notification), isFromMenu(notification));
}

void ScreenViewController::initColorChangingModeFromPostnotification(const foundation::Notification& notification) {
    initColorChangingModeFromMenu(isFromMenu(notification), isFromMenu(notification));
}

void ScreenViewController::initStrobeModeFromPostnotification(const foundation::Notification& notification) {
    initStrobeModeModeFromMenu(isFromMenu(notification), isFromMenu(notification));
}

void ScreenViewController::initLightGraffitiModeFromPostnotification(const foundation::Notification& notification) {
    initLightGraffitiModeModeFromMenu(isFromMenu(notification), false);
}

void ScreenViewController::initSOSModeFromPostnotification(const foundation::Notification& notification) {
    initSOSModeModeFromMenu(isFromMenu(notification), isFromMenu(notification));
}

// ---- Timers ----------------------------------------------------------------------------------------

std::shared_ptr<foundation::Timer> ScreenViewController::repeatingTimer(double interval, void (ScreenViewController::*tick)()) {
    // The closure holds only a weak reference, so a tick after the controller is gone does
    // nothing.
    auto self = weakSelf<ScreenViewController>();
    return foundation::Timer::scheduled(foundation::seconds(interval), true, [self, tick](foundation::Timer&) {
        if (auto s = self.lock()) (s.get()->*tick)();
    });
}

void ScreenViewController::fadeColors() {
    // The phase lives in the shared state, so it carries on across restarts rather than starting
    // from 0.
    const std::int32_t phase = ScreenLightState::current().fadePhase;
    // A phase outside 0 to 2 animates nothing and leaves the phase unchanged.
    if (phase < 0 || phase > 2) return;
    auto second = secondColorChangingView.lock();
    auto third = thirdColorChangingView.lock();
    std::weak_ptr<ui::View> weakSecond = second;
    // One cycle takes three ticks: phase 0 fades colour 2 in over colour 1, phase 1 fades colour 3
    // in over colour 2, and phase 2 fades colour 3 out while colour 2 is already clear, so colour
    // 1 shows again.
    ui::View::animate(
        2.0, 0, ui::animationCurveLinear | ui::animationAllowUserInteraction,
        [&] {
            if (phase == 0 && second) second->setAlpha(1);
            if (phase == 1 && third) third->setAlpha(1);
            if (phase == 2 && third) third->setAlpha(0);
        },
        [phase, weakSecond](bool) {
            auto& state = ScreenLightState::current();
            // The phase advances only when a fade completes, going 0, 1, 2, 0.
            state.fadePhase = (phase + 1) % 3;
            if (phase != 1) return;
            // Colour 2 is cleared only after colour 3 fully covers it, so the change cannot be
            // seen.
            if (auto v = weakSecond.lock()) v->setAlpha(0);
        });
}

void ScreenViewController::startStrobe() {
    setLightColor(ui::Color::white());
    // The interval is read once per start; a speed change restarts the strobe through
    // didChooseSpeedValueForStrobeMode.
    strobeTimer = repeatingTimer(storedStrobeSeconds(), &ScreenViewController::toggleLight);
    // The first tick shows black or white according to the shared strobeLit flag, not according to
    // the white just painted.
    strobeTimer->fire();
}

void ScreenViewController::toggleLight() {
    auto& state = ScreenLightState::current();
    setLightColor(state.strobeLit ? ui::Color::black() : ui::Color::white());
    state.strobeLit = !state.strobeLit;
}

void ScreenViewController::fireSOSTimer() {
    auto& state = ScreenLightState::current();
    const auto steps = static_cast<std::int64_t>(sosMorseCodeArray.size());
    // An empty pattern leaves the screen as it is.
    if (steps == 0) return;
    // An index outside the pattern, possibly left in the shared state, restarts at step 0.
    if (state.screenSOSIndex < 0 || state.screenSOSIndex >= steps) state.screenSOSIndex = 0;
    const bool on = sosMorseCodeArray[static_cast<std::size_t>(state.screenSOSIndex)] == 1;
    setLightColor(on ? ui::Color::white() : ui::Color::black());
    state.strobeLit = on;
    // Worked example: with a pattern of n steps, step n − 1 is shown and the index wraps to 0.
    state.screenSOSIndex = (state.screenSOSIndex + 1) % steps;
}

void ScreenViewController::killAllTimers() {
    // Hiding the stacked views leaves any mode other than colour-changing showing the root colour
    // alone.
    if (auto v = secondColorChangingView.lock()) v->setHidden(true);
    if (auto v = thirdColorChangingView.lock()) v->setHidden(true);
    dropTimers();
}

// In this order; the run loop would otherwise keep a dropped timer firing.
void ScreenViewController::dropTimers() {
    for (auto* timer : {&colorChangingTimer, &strobeTimer, &sosTimer}) {
        if (*timer) (*timer)->invalidate();
        timer->reset();
    }
}

// ---- Seizure warning and the light switch ----------------------------------------------------------

void ScreenViewController::showSeizureAlertFromMenu(bool fromMenu, bool hideMenu) {
    auto alert = std::make_shared<ui::AlertController>(localized("stroboscopeHelp.Alert.Title"), localized("stroboscopeHelp"),
                                                       ui::AlertControllerStyle::alert);
    auto self = weakSelf<ScreenViewController>();
    // Both buttons run the same start; only Don't Show Again also clears the setting, so later
    // menu starts skip the warning.
    auto start = [self, fromMenu, hideMenu](bool dontShowAgain) {
        auto s = self.lock();
        if (!s) return;
        if (dontShowAgain) {
            defaults().setBool(settingskeys::showSeizureWarning_Screen, false);
            defaults().synchronize();
        }
        // The start uses the original fromMenu and hideMenu, so the menu closes and the bar may
        // hide only once the warning is answered.
        s->initScreenModeFromMenu(fromMenu, hideMenu);
        s->startStrobe();
    };
    alert->addAction(
        {localized("Don't Show Again"), ui::AlertActionStyle::defaultStyle, [start](const ui::AlertAction&) { start(true); }});
    alert->addAction({localized("OK"), ui::AlertActionStyle::cancel, [start](const ui::AlertAction&) { start(false); }});
    // Kept so that a later start or leaving the screen can settle the warning.
    seizureAlert_ = alert;
    present(alert, true);
}

// While the seizure warning waits, the mode before it runs on. A mode started meanwhile (by a link)
// replaces the waiting stroboscope: the warning goes unanswered. An answer passes here too.
void ScreenViewController::dropSeizureAlert() {
    auto alert = std::exchange(seizureAlert_, nullptr);
    // Dismissed without animation only while still presented; an answered alert has already gone.
    if (alert && alert->presentingViewController()) alert->dismiss(false);
}

// A warning taken away unanswered (by a link to the LED screen) started nothing: the mode that ran
// under it is the mode again.
void ScreenViewController::settleSeizureAlert() {
    // Nothing to settle while no warning waits or while it is still presented.
    if (!seizureAlert_ || seizureAlert_->presentingViewController()) return;
    seizureAlert_.reset();
    activeLightMode = modeUnderSeizureAlert_;
}

void ScreenViewController::togglePower() {
    auto& state = ScreenLightState::current();
    // Switching off paints black, sets minimum brightness, animates the switch off and drops every
    // timer.
    if (state.screenLightOn) {
        setLightColor(ui::Color::black());
        minScreenBrightness();
        if (auto sw = onOffSwitch.lock()) sw->setOn(false, true);
        state.screenLightOn = false;
        killAllTimers();
        // In light graffiti the menu-bar drag is disabled while the light is off.
        if (activeLightMode == LightMode::lightGraffiti && state.menuBarPanRecognizer)
            state.menuBarPanRecognizer->setEnabled(false);
        return;
    }
    maxScreenBrightness();
    if (auto sw = onOffSwitch.lock()) sw->setOn(true, true);
    state.screenLightOn = true;
    // The timed modes restart only once the menu bar can be dragged again.
    auto timed = [this] { return activeLightMode == LightMode::strobe || activeLightMode == LightMode::sos; };
    // An untimed mode restarts before the drag is enabled again and a timed one after; the two
    // checks exclude each other, so each mode restarts exactly once.
    if (!timed()) startMode(activeLightMode, false, false);
    if (state.menuBarPanRecognizer) state.menuBarPanRecognizer->setEnabled(true);
    if (timed()) startMode(activeLightMode, false, false);
}

void ScreenViewController::toggleOnOffSwitch(ui::Object*) {
    togglePower();
    services::Analytics::logEvent("Toggle_ON-OFF_Switch");
}

void ScreenViewController::doubleTapView(ui::Object*) {
    // With the setting off, the double tap neither toggles nor plays a haptic.
    if (!defaults().boolForKey(settingskeys::double_tap_toggle)) return;
    togglePower();
    haptics::impact();
}

// Unlike the double tap, the touch plays its impact on a generator that was never prepared.
void ScreenViewController::touchViewInGraffitiMode(ui::Object*) {
    // Outside light graffiti the touch does nothing.
    if (activeLightMode != LightMode::lightGraffiti) return;
    togglePower();
    haptics::impactUnprepared();
}

void ScreenViewController::pushLightGraffitiColorButton(ui::Button* sender) {
    // The colour is found by comparing the button's title with the localized colour names, so
    // titles must match the string table exactly; an unmatched title or null sender changes
    // nothing, but still plays the selection haptic.
    const std::string title = sender ? sender->currentTitle() : std::string();
    const char* keys[] = {"color.White", "color.Red", "color.Green", "color.Blue"};
    for (std::int32_t index = 0; index < 4; ++index) {
        if (title != localized(keys[index])) continue;
        setLightColor(graffitiColor(index));
        // Kept in the shared state so that a graffiti restart, such as on power-on, repaints the
        // chosen colour.
        ScreenLightState::current().graffitiColorIndex = index;
        break;
    }
    haptics::selection();
}

// ---- Brightness ------------------------------------------------------------------------------------

void ScreenViewController::safeScreenBrighness() {
    // Saves the screen's current brightness under DefaultScreenBrightness; the shown code calls it
    // from viewDidLoad.
    defaults().setFloat(settingskeys::DefaultScreenBrightness, static_cast<float>(ui::Screen::main().brightness()));
    defaults().synchronize();
}

void ScreenViewController::resetScreenBrightness() {
    ui::Screen::main().setBrightness(defaults().floatForKey(settingskeys::DefaultScreenBrightness));
}

void ScreenViewController::maxScreenBrightness() { ui::Screen::main().setBrightness(1.0); }

void ScreenViewController::minScreenBrightness() { ui::Screen::main().setBrightness(0.0); }

// ---- Settings-panel reports ------------------------------------------------------------------------

// Every colour report stores its value and lights a light that was off (whose restart reads the store).
void ScreenViewController::storeColorValue(const char* key, float value) {
    defaults().setFloat(key, value);
    defaults().synchronize();
    // The value is stored first because togglePower restarts the active mode, which reads its
    // colours from the store.
    if (!ScreenLightState::current().screenLightOn) togglePower();
}

void ScreenViewController::didChooseHueValueForColorMode(ScreenSettingsViewController&, float value) {
    // The preview mixes the new hue with the stored saturation and brightness and paints at once.
    setLightColor(colorModeColor(value, defaults().floatForKey(settingskeys::colorMode_SaturationValue),
                                 defaults().floatForKey(settingskeys::colorMode_BrightnessValue)));
    storeColorValue(settingskeys::colorMode_HueValue, value);
}

void ScreenViewController::didChooseSaturationValueForColorMode(ScreenSettingsViewController&, float value) {
    setLightColor(colorModeColor(defaults().floatForKey(settingskeys::colorMode_HueValue), value,
                                 defaults().floatForKey(settingskeys::colorMode_BrightnessValue)));
    storeColorValue(settingskeys::colorMode_SaturationValue, value);
}

void ScreenViewController::didChooseBrightnessValueForColorMode(ScreenSettingsViewController&, float value) {
    setLightColor(colorModeColor(defaults().floatForKey(settingskeys::colorMode_HueValue),
                                 defaults().floatForKey(settingskeys::colorMode_SaturationValue), value));
    storeColorValue(settingskeys::colorMode_BrightnessValue, value);
}

void ScreenViewController::didChooseColor1ValueForColorChangingMode(ScreenSettingsViewController&, float value) {
    setLightColor(colorChangingColor(value));
    storeColorValue(settingskeys::colorChangingMode_Color1Value, value);
}

void ScreenViewController::didChooseColor2ValueForColorChangingMode(ScreenSettingsViewController&, float value) {
    // Colours 2 and 3 repaint their stacked views, not the root background.
    if (auto v = secondColorChangingView.lock()) v->setBackgroundColor(colorChangingColor(value));
    storeColorValue(settingskeys::colorChangingMode_Color2Value, value);
}

void ScreenViewController::didChooseColor3ValueForColorChangingMode(ScreenSettingsViewController&, float value) {
    if (auto v = thirdColorChangingView.lock()) v->setBackgroundColor(colorChangingColor(value));
    storeColorValue(settingskeys::colorChangingMode_Color3Value, value);
}

void ScreenViewController::didChooseSaturationValueForColorChangingMode(ScreenSettingsViewController&, float value) {
    // A saturation change repaints all three colours at once, each with its stored hue.
    auto hsb = [value](const char* key) { return ui::Color::hsb(defaults().floatForKey(key), value, 1, 1); };
    setLightColor(hsb(settingskeys::colorChangingMode_Color1Value));
    if (auto v = secondColorChangingView.lock()) v->setBackgroundColor(hsb(settingskeys::colorChangingMode_Color2Value));
    if (auto v = thirdColorChangingView.lock()) v->setBackgroundColor(hsb(settingskeys::colorChangingMode_Color3Value));
    storeColorValue(settingskeys::colorChangingMode_SaturationValue, value);
}

void ScreenViewController::didChooseSpeedValueForStrobeMode(ScreenSettingsViewController&, float value) {
    defaults().setFloat(settingskeys::stroboscopeMode_SpeedValue, value);
    defaults().synchronize();
    // A speed change stores the value and restarts the strobe as not from the menu, so no warning
    // shows and startStrobe reads the new interval; a light that was off is switched on by the
    // start itself.
    initStrobeModeModeFromMenu(false, false);
}

// ---- What the simulator shows ---------------------------------------------------------------------

bool ScreenViewController::isSettingsDropdownOpen() const {
    auto bar = baseMenuView.lock();
    // With a 47-point top inset, for example, any bar frame taller than 121 points counts as open.
    return bar && bar->frame().height() > topSafeAreaInset() + kClosedMenuBarHeight;
}

void ScreenViewController::describeState(std::vector<std::string>& words) const {
    const auto& state = ScreenLightState::current();
    words.push_back("mode=" + routes::nameOf(activeLightMode));
    words.push_back(std::string("light=") + (state.screenLightOn ? "on" : "off"));
    auto bar = baseMenuView.lock();
    // The bar counts as shown while its centre is not above the top edge; hideMenuBar moves its
    // centre to minus half its height.
    words.push_back(std::string("bar=") + (bar && bar->center().y >= 0 ? "shown" : "hidden"));
    const auto& menu = screenModeSelectionViewController;
    // A hidden or fully faded menu counts as closed; a menu fading in counts as open from the
    // fade's start.
    const bool menuOpen = menu && menu->isViewLoaded() && !menu->view()->isHidden() && menu->view()->alpha() > 0;
    words.push_back(std::string("menu=") + (menuOpen ? "open" : "closed"));
    const auto& panel = screenSettingsViewController;
    // A presented panel is the popover; otherwise a tall bar means the dropdown.
    const bool popover = panel && panel->presentingViewController() != nullptr;
    const bool dropdown = !popover && isSettingsDropdownOpen();
    words.push_back(std::string("settings=") + (popover ? "popover" : dropdown ? "dropdown" : "none"));
    if (const auto& light = viewIfLoaded()) {
        const ui::Rect bounds = light->bounds();
        // The colour is sampled at the root view's centre as ui::colorSeenAt reports it, not read
        // from the background property.
        words.push_back("color=" + ui::colorSeenAt(*light, {bounds.midX(), bounds.midY()}).hex());
    }
    if (menuOpen) {
        std::vector<std::string> menuWords;
        menu->describeState(menuWords);
        // The child's unprefixed words get the menu prefix here.
        for (auto& w : menuWords) words.push_back("menu." + w);
    }
    if (popover || dropdown) {
        std::vector<std::string> panelWords;
        panel->describeState(panelWords);
        for (auto& w : panelWords) words.push_back("settings." + w);
    }
}

// ---- Menu bar --------------------------------------------------------------------------------------

void ScreenViewController::showMenuBar() {
    auto bar = baseMenuView.lock();
    if (!bar) return;
    const ui::Size size = bar->frame().size;
    // Shown at y = 0; hideMenuBar uses y = −height, the bar just above the top edge.
    animateEaseOut(0.5, [&] { bar->setFrame({0, 0, size.width, size.height}); });
}

void ScreenViewController::hideMenuBar() {
    auto bar = baseMenuView.lock();
    if (!bar) return;
    const ui::Size size = bar->frame().size;
    animateEaseOut(0.5, [&] { bar->setFrame({0, -size.height, size.width, size.height}); });
}

void ScreenViewController::setupGestures() {
    // Exactly one touch drags the bar.
    auto pan = std::make_shared<ui::PanGestureRecognizer>();
    pan->setMinimumNumberOfTouches(1);
    pan->setMaximumNumberOfTouches(1);
    pan->addTarget(weakSelf<ui::Object>(), "moveMenuBar:", ui::bindAction(&ScreenViewController::moveMenuBar));
    pan->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(self<ScreenViewController>()));
    view()->addGestureRecognizer(pan);
    // Held in the shared state so that togglePower can enable and disable the drag.
    ScreenLightState::current().menuBarPanRecognizer = std::move(pan);
}

// A drag past the fully shown position keeps the translation, so the finger must come back before the
// bar moves up again; upwards the bar follows without limit.
void ScreenViewController::moveMenuBar(ui::PanGestureRecognizer* sender) {
    auto bar = baseMenuView.lock();
    if (!sender || !bar) return;
    const ui::View* inView = view().get();
    const ui::Point translation = sender->translationInView(inView);
    const ui::Point velocity = sender->velocityInView(inView);
    switch (sender->state()) {
        case ui::GestureState::ended:
            // A downward fling, or a bar whose centre is at or below the top edge, snaps shown;
            // anything else snaps hidden.
            if (velocity.y > 0 || bar->center().y >= 0) showMenuBar();
            else hideMenuBar();
            break;
        case ui::GestureState::changed: {
            // Worked example with a 100-point bar, so half is 50: a centre at 30 dragged 15 down
            // moves to 45 and the translation resets; dragged 30 down it would reach 60, so the
            // centre stays at 50 and the translation keeps growing.
            const double centreY = bar->center().y + translation.y;
            const double half = bar->frame().height() / 2;
            if (centreY <= half) {
                bar->setCenter({bar->center().x, centreY});
                sender->setTranslation({0, 0}, inView);
            } else {
                bar->setCenter({bar->center().x, half});
            }
            break;
        }
        default: break;
    }
}

// ---- Mode menu -------------------------------------------------------------------------------------

void ScreenViewController::setupModeSelection() {
    auto menu = ui::ViewController::fromNib<ScreenModeSelectionViewController>("ScreenModeSelectionViewController");
    screenModeSelectionViewController = menu;
    menu->screenViewController = weakSelf<ScreenViewController>();
    const auto& menuView = menu->view();
    const ui::Size size = view()->frame().size;
    // The menu covers the whole root view.
    menuView->setFrame({0, 0, size.width, size.height});
    view()->addSubview(menuView);
    // Standard containment: addChild first, then didMoveToParent once the view is in place.
    addChild(menu);
    menu->didMoveToParent(this);
    // The menu starts hidden and transparent; toggleModeSelection fades it in and out.
    menuView->setHidden(true);
    menuView->setAlpha(0);
}

void ScreenViewController::toggleModeSelection() {
    if (!screenModeSelectionViewController) return;
    auto menuView = screenModeSelectionViewController->view();
    // A menu fading out is hidden only by the fade's ending; it counts as closed from the fade's start.
    if (menuView->isHidden() || menuView->alpha() == 0) {
        modeSelectionChange_.begin();
        menuView->setHidden(false);
        animateEaseOut(0.3, [&] { menuView->setAlpha(1); });
    } else {
        std::weak_ptr<ui::View> weakView = menuView;
        animateEaseOut(
            0.3, [&] { menuView->setAlpha(0); }, modeSelectionChange_.beginEndingWith([weakView] {
                // Hidden only after the fade ends, and only if the view still exists.
                if (auto v = weakView.lock()) v->setHidden(true);
            }));
    }
}

void ScreenViewController::pushModeSelectionButton(ui::Object*) {
    toggleModeSelection();
    // On compact width, opening or closing the menu also toggles an open dropdown closed.
    if (isSettingsDropdownOpen() && traitCollection().horizontalSizeClass == ui::SizeClass::compact) toggleSettings();
}

// ---- Settings button, help and the settings panel --------------------------------------------------

void ScreenViewController::pushSettingsButton(ui::Object*) {
    if (activeLightMode == LightMode::sos) {
        auto alert = std::make_shared<ui::AlertController>(localized("sosHelp.Alert.Title"), localized("sosHelp.Alert.Message"),
                                                           ui::AlertControllerStyle::alert);
        alert->addAction({localized("OK"), ui::AlertActionStyle::cancel, {}});
        present(alert, true);
    } else if (activeLightMode == LightMode::lightGraffiti) {
        auto alert = std::make_shared<ui::AlertController>(
            localized("graffitiHelp.Alert.Title"), localized("graffitiHelp.Alert.Message"), ui::AlertControllerStyle::alert);
        // More opens a light-painting article in German or Spanish when that is the first
        // preferred localization, and in English otherwise.
        alert->addAction({localized("More"), ui::AlertActionStyle::defaultStyle, [](const ui::AlertAction&) {
                              const auto languages = foundation::Bundle::main().preferredLocalizations();
                              const std::string language = languages.empty() ? "" : languages.front();
                              const char* article = language == "de"   ? "https://de.wikipedia.org/wiki/Lichtmalerei"
                                                    : language == "es" ? "https://es.wikipedia.org/wiki/Light_painting"
                                                                       : "https://en.wikipedia.org/wiki/Light_painting";
                              if (auto url = foundation::URL::fromString(article)) ui::Application::shared().open(*url);
                          }});
        alert->addAction({localized("OK"), ui::AlertActionStyle::cancel, {}});
        present(alert, true);
    } else {
        toggleSettings();
    }
    // Logged for every press, whether it showed help or toggled the panel.
    services::Analytics::logEvent("Push_Screen_Settings_Button");
}

void ScreenViewController::toggleSettings() {
    const ui::TraitCollection traits = traitCollection();
    const LightMode mode = activeLightMode;
    // Popover only on pad with regular width; phones and compact-width pads get the dropdown.
    if (traits.userInterfaceIdiom == ui::UserInterfaceIdiom::pad && traits.horizontalSizeClass == ui::SizeClass::regular)
        toggleSettingsPopoverFor(mode);
    else toggleSettingsDropdownFor(mode);
}

void ScreenViewController::toggleSettingsDropdownFor(LightMode mode) {
    auto bar = baseMenuView.lock();
    auto heightConstraint = menubarHeightConstraint.lock();
    if (!bar || !heightConstraint || !screenSettingsViewController) return;
    float panelTop = 74;
    // From OS 13.4 on, the panel starts below the top safe-area inset plus the closed bar height;
    // before that it sits at 74.
    if (foundation::Process::current().profile().osAtLeast(13, 4)) panelTop = static_cast<float>(topSafeAreaInset()) + 74.0f;

    auto panel = screenSettingsViewController;
    auto panelView = panel->view();
    // The panel's view moves into the bar on every toggle, before setupViewFor sizes it for the
    // mode.
    bar->addSubview(panelView);
    panel->setupViewFor(mode);
    panelView->setFrame({0, panelTop, view()->frame().width(), panelView->frame().height()});
    view()->layoutIfNeeded();

    // A bar taller than closed means the dropdown is open: it animates closed, and the panel
    // leaves the bar when the close completes.
    if (heightConstraint->constant() > kClosedMenuBarHeight) {
        std::weak_ptr<ScreenSettingsViewController> weakPanel = panel;
        animateEaseOut(
            0.3,
            [&] {
                heightConstraint->setConstant(kClosedMenuBarHeight);
                view()->layoutIfNeeded();
            },
            settingsPanelChange_.beginEndingWith([weakPanel] {
                if (auto p = weakPanel.lock()) p->removeFromHost();
            }));
    } else {
        settingsPanelChange_.begin();
        // Open height is the panel's height plus the closed height; a 180-point panel, for
        // example, opens the bar to 254 points.
        const double open = panelView->frame().height() + kClosedMenuBarHeight;
        animateEaseOut(0.3, [&] {
            heightConstraint->setConstant(open);
            view()->layoutIfNeeded();
        });
    }
}

void ScreenViewController::toggleSettingsPopoverFor(LightMode mode) {
    if (!screenSettingsViewController) return;
    settingsPanelChange_.begin();
    auto panel = screenSettingsViewController;
    // Taken out of any host first, because the panel may still sit in the menu bar from a
    // dropdown; setupViewFor then attaches only the current mode's view.
    panel->removeFromHost();
    auto panelView = panel->view();
    panel->setupViewFor(mode);
    panel->setModalPresentationStyle(ui::ModalPresentationStyle::popover);
    // 360 points wide and as tall as setupViewFor made the view.
    panel->setPreferredContentSize({360, panelView->frame().height()});
    if (auto* popover = panel->popoverPresentationController()) {
        popover->sourceView = view();
        if (auto button = settingsButton.lock()) popover->sourceRect = button->frame();
        popover->permittedArrowDirections = ui::arrowUp;
        popover->backgroundColor = ui::Color::whiteLevel(0.0, 0.8);
    }
    present(panel, true);
}

void ScreenViewController::traitCollectionDidChange(const std::optional<ui::TraitCollection>& previous) {
    ui::ViewController::traitCollectionDidChange(previous);
    // Without previous traits there is no width change to follow.
    if (!previous) return;
    const ui::SizeClass now = traitCollection().horizontalSizeClass;
    if (now == ui::SizeClass::regular && previous->horizontalSizeClass == ui::SizeClass::compact) {
        // Compact to regular with the dropdown open: the bar closes at once, without animation,
        // and the panel is taken out; the next press opens it as a popover.
        if (!isSettingsDropdownOpen()) return;
        settingsPanelChange_.begin();
        if (auto heightConstraint = menubarHeightConstraint.lock()) heightConstraint->setConstant(kClosedMenuBarHeight);
        view()->layoutIfNeeded();
        if (screenSettingsViewController) screenSettingsViewController->removeFromHost();
    } else if (now == ui::SizeClass::compact && previous->horizontalSizeClass == ui::SizeClass::regular) {
        // Regular to compact: the popover is dismissed animated, and the panel's viewDidDisappear
        // empties it.
        if (screenSettingsViewController) screenSettingsViewController->dismiss(true);
    }
}

// ---- Leaving the screen light ----------------------------------------------------------------------

void ScreenViewController::showLEDViewController(ui::Object* sender) {
    // Brightness returns to the saved value before the LED screen takes over.
    resetScreenBrightness();
    ui::Window* window = ui::Application::shared().keyWindow();
    const auto root = window ? window->rootViewController() : nullptr;
    // When the LED controller is exactly the window's root, this screen was presented over it and
    // dismissing returns there; otherwise the segue presents the LED screen.
    if (lightscreens::isExactly<LEDViewController>(root)) dismiss(true);
    else performSegue(storyboardnames::showLEDMode, sender);
}

void ScreenViewController::openSystempreferences() {
    services::Analytics::logEvent("Open_System_Preferences", services::Analytics::StringParameters{{"from_mode", "Screen"}});
    // Logged before the system settings open, whether or not the URL can be built.
    if (auto url = foundation::URL::fromString(ui::Application::openSettingsURLString)) ui::Application::shared().open(*url);
}
