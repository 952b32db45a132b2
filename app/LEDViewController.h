#pragma once
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace foundation {
class Timer;
struct Notification;
}  // namespace foundation
namespace ui {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
class Registry;
class Slider;
class View;
class VisualEffectView;
}  // namespace ui

class AdController;
class FlashController;

// The LED torch screen: the steady light, the stroboscope and the SOS on the camera's torch, with the
// power button, mode buttons, strobe speed, torch level, lock view and the in-screen alert banner.
// Its running state lives in LEDScreenState (once per process).
class LEDViewController : public ui::ViewController {
public:
    static void registerClass(ui::Registry& registry);

    LEDViewController();
    ~LEDViewController() override;

    // Owned.
    std::shared_ptr<FlashController> flashController;
    std::shared_ptr<AdController> adController;
    std::shared_ptr<foundation::Timer> strobeLEDTimer;
    std::shared_ptr<foundation::Timer> sosLEDTimer;
    std::vector<int> sosMorseCodeArray;  // 1 means lit

    // Outlets.
    std::weak_ptr<ui::View> bannerView;
    std::weak_ptr<ui::View> adView;
    std::weak_ptr<ui::View> menuBarView;
    std::weak_ptr<ui::Label> titleLabel;
    std::weak_ptr<ui::Button> brightnessSettingsButton;
    std::weak_ptr<ui::View> brightnessBarView;
    std::weak_ptr<ui::Button> brightnessCloseButton;
    std::weak_ptr<ui::Slider> brightnessSlider;
    std::weak_ptr<ui::Button> powerButton;
    std::weak_ptr<ui::Button> selectSimpleModeButton;
    std::weak_ptr<ui::Button> selectStrobeModeButton;
    std::weak_ptr<ui::Button> selectSOSModeButton;
    std::weak_ptr<ui::ImageView> powerButtonOutline;
    std::weak_ptr<ui::View> strobeSpeedControl;
    std::weak_ptr<ui::ImageView> strobeSpeedIndicator;
    std::weak_ptr<ui::Button> strobeSpeedPlusButton;
    std::weak_ptr<ui::Button> strobeSpeedMinusButton;
    std::weak_ptr<ui::Button> lockButton;
    std::weak_ptr<ui::LayoutConstraint> lockButtonBottomLayoutConstraint;
    std::weak_ptr<ui::View> lockScreenView;
    std::weak_ptr<ui::LayoutConstraint> alertBannerTopPosition;
    std::weak_ptr<ui::LayoutConstraint> alertBannerTextBottomMargin;
    std::weak_ptr<ui::VisualEffectView> alertBannerView;
    std::weak_ptr<ui::ImageView> alertBannerIcon;
    std::weak_ptr<ui::Label> alertBannerTitle;
    std::weak_ptr<ui::Label> alertBannerText;
    std::weak_ptr<ui::View> alertBannerButtonsView;
    std::weak_ptr<ui::Button> alertBannerCancelButton;
    std::weak_ptr<ui::Button> alertBannerPrimaryButton;
    std::weak_ptr<ui::View> glintcastBannerView;

    // View lifecycle.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void didReceiveMemoryWarning() override;
    ui::StatusBarStyle preferredStatusBarStyle() const override;
    void viewWillDisappear(bool animated) override;

    void checkStrobeSpeed();
    void showScreenViewController(ui::Object* sender);

    // Observers of the in-app notifications that start a mode.
    void simpleModeFromPostNotification(const foundation::Notification& notification);
    void strobeModeFromPostNotification(const foundation::Notification& notification);
    void sosModeFromPostNotification(const foundation::Notification& notification);

    void initSimpleLEDMode(bool animated);
    void initStrobeLEDMode(bool animated);
    void initSOSLEDMode(bool animated);

    // Actions.
    void pushDownPowerButton(ui::Object* sender);
    void releasePowerButton(ui::Object* sender);
    void pushModeButton(ui::View* sender);
    void pushStrobeSpeedButton(ui::View* sender);
    void pushBrightnessButton(ui::Object* sender);
    void moveBrightnessSlider(ui::Slider* sender);
    void releaseBrightnessSlider(ui::Slider* sender);
    void toggleLockScreen(ui::Object* sender);

    void toggleLight(bool on);
    void firestrobeLEDTimer();
    void firesosLEDTimer();
    void killAllLight();
    void rotatePowerButtonOutline(bool animated);

    void setupSliders();
    void resetAlertBannerForAnimation();
    void showAlertBanner();
    void hideAlertBanner();
    void showNoLEDAlert();
    void showNoCameraAccessAlert();
    void cancelAlertBannerAction();
    void primaryAlertBannerAction();
    void openSystempreferences();

    // Starts the configured ad source. Waits for the banner-ads work: does nothing yet.
    void requestAdBanners();

    void describeState(std::vector<std::string>& words) const;

private:
    struct AlertBannerVariant;

    void startMode(int mode, bool animated);
    void modeFromPostNotification(int mode);
    void startLightTimer(std::shared_ptr<foundation::Timer>& timer, double interval, void (LEDViewController::*step)());
    void stopLightTimer(std::shared_ptr<foundation::Timer>& timer);
    void fillAlertBanner(const AlertBannerVariant& variant);
    void openSettingsPage();
};
