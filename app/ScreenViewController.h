#pragma once
#include "LatestChange.h"
#include "LightMode.h"
#include "ScreenSettingsViewControllerDelegate.h"

#include "ui/Color.h"
#include "ui/GestureRecognizer.h"
#include "ui/ViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace foundation {
class Timer;
struct Notification;
}  // namespace foundation
namespace ui {
class AlertController;
class Button;
class LayoutConstraint;
class Object;
class PanGestureRecognizer;
class Registry;
class Switch;
class TapGestureRecognizer;
class View;
}  // namespace ui

class ScreenModeSelectionViewController;
class ScreenSettingsViewController;

// The screen light: the whole display as the lamp, in the six screen-light modes (simple, colour,
// colour-changing lamp, light graffiti, stroboscope, SOS), with its menu bar, mode menu and settings
// panel. Its running state lives in ScreenLightState (once per process).
class ScreenViewController : public ui::ViewController,
                             public ScreenSettingsViewControllerDelegate,
                             public ui::GestureRecognizerDelegate {
public:
    static void registerClass(ui::Registry& registry);

    ScreenViewController();
    ~ScreenViewController() override;

    // Owned.
    std::shared_ptr<foundation::Timer> colorChangingTimer;
    std::shared_ptr<foundation::Timer> strobeTimer;
    std::shared_ptr<foundation::Timer> sosTimer;
    std::vector<int> sosMorseCodeArray;  // 1 means lit
    LightMode activeLightMode{};         // a screen-light mode once the view has loaded; the mode menu reads it
    std::shared_ptr<ui::TapGestureRecognizer> doubleTapGestureRecognizer;
    std::shared_ptr<ScreenModeSelectionViewController> screenModeSelectionViewController;
    std::shared_ptr<ScreenSettingsViewController> screenSettingsViewController;

    // Outlets.
    std::weak_ptr<ui::View> baseMenuView;
    std::weak_ptr<ui::View> secondColorChangingView;
    std::weak_ptr<ui::View> thirdColorChangingView;
    std::weak_ptr<ui::View> lightGraffitiBar;
    std::weak_ptr<ui::LayoutConstraint> menubarHeightConstraint;
    std::weak_ptr<ui::Switch> onOffSwitch;
    std::weak_ptr<ui::Button> settingsButton;
    std::weak_ptr<ui::LayoutConstraint> onOffSwitchEdgeDistanceConstraint;

    // View lifecycle.
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;
    void traitCollectionDidChange(const std::optional<ui::TraitCollection>& previous) override;
    ui::StatusBarStyle preferredStatusBarStyle() const override;

    // Mode starts.
    void initScreenModeFromMenu(bool fromMenu, bool hideMenu);
    void initSimpleModeFromMenu(bool fromMenu, bool hideMenu);
    void initColorModeFromMenu(bool fromMenu, bool hideMenu);
    void initColorChangingModeFromMenu(bool fromMenu, bool hideMenu);
    void initLightGraffitiModeModeFromMenu(bool fromMenu, bool hideMenu);
    void initStrobeModeModeFromMenu(bool fromMenu, bool hideMenu);
    void initSOSModeModeFromMenu(bool fromMenu, bool hideMenu);

    // Observers of the in-app notifications that start a mode.
    void initSimpleModeFromPostnotification(const foundation::Notification& notification);
    void initColorModeFromPostnotification(const foundation::Notification& notification);
    void initColorChangingModeFromPostnotification(const foundation::Notification& notification);
    void initStrobeModeFromPostnotification(const foundation::Notification& notification);
    void initLightGraffitiModeFromPostnotification(const foundation::Notification& notification);
    void initSOSModeFromPostnotification(const foundation::Notification& notification);

    // Timers.
    void fadeColors();
    void startStrobe();
    void toggleLight();
    void fireSOSTimer();
    void killAllTimers();

    void showSeizureAlertFromMenu(bool fromMenu, bool hideMenu);
    void togglePower();

    // Actions.
    void toggleOnOffSwitch(ui::Object* sender);
    void doubleTapView(ui::Object* sender);
    void touchViewInGraffitiMode(ui::Object* sender);
    void pushLightGraffitiColorButton(ui::Button* sender);
    void pushModeSelectionButton(ui::Object* sender);
    void pushSettingsButton(ui::Object* sender);
    void showLEDViewController(ui::Object* sender);
    void openSystempreferences();

    // Brightness.
    void safeScreenBrighness();
    void resetScreenBrightness();
    void maxScreenBrightness();
    void minScreenBrightness();

    // Menu bar, mode menu and settings.
    void showMenuBar();
    void hideMenuBar();
    void setupGestures();
    void moveMenuBar(ui::PanGestureRecognizer* sender);
    void setupModeSelection();
    void toggleModeSelection();
    void toggleSettings();
    void toggleSettingsDropdownFor(LightMode mode);
    void toggleSettingsPopoverFor(LightMode mode);

    // The settings panel's reports.
    void didChooseHueValueForColorMode(ScreenSettingsViewController& controller, float value) override;
    void didChooseSaturationValueForColorMode(ScreenSettingsViewController& controller, float value) override;
    void didChooseBrightnessValueForColorMode(ScreenSettingsViewController& controller, float value) override;
    void didChooseColor1ValueForColorChangingMode(ScreenSettingsViewController& controller, float value) override;
    void didChooseColor2ValueForColorChangingMode(ScreenSettingsViewController& controller, float value) override;
    void didChooseColor3ValueForColorChangingMode(ScreenSettingsViewController& controller, float value) override;
    void didChooseSaturationValueForColorChangingMode(ScreenSettingsViewController& controller, float value) override;
    void didChooseSpeedValueForStrobeMode(ScreenSettingsViewController& controller, float value) override;

    // Whether the settings dropdown is open (the menu bar is taller than the top inset plus 74).
    bool isSettingsDropdownOpen() const;

    // For the simulator: mode, light, menu bar, mode menu, settings form and colour.
    void describeState(std::vector<std::string>& words) const;

private:
    bool isFromMenu(const foundation::Notification& notification) const;
    void startMode(LightMode mode, bool fromMenu, bool hideMenu);
    void finishModeStart(LightMode mode, bool fromMenu);
    void storeColorValue(const char* key, float value);
    void dropTimers();
    std::shared_ptr<foundation::Timer> repeatingTimer(double interval, void (ScreenViewController::*tick)());
    void setLightColor(const ui::Color& color);
    void dropSeizureAlert();
    void settleSeizureAlert();

    // The mode menu fades out and the dropdown closes with an ending that must not undo a later change.
    LatestChange modeSelectionChange_;
    LatestChange settingsPanelChange_;
    // The stroboscope's seizure warning while it waits for an answer, and the mode that runs meanwhile.
    std::shared_ptr<ui::AlertController> seizureAlert_;
    LightMode modeUnderSeizureAlert_{};
};
