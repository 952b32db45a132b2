#pragma once
#include "LatestChange.h"
#include "LightMode.h"

#include "store/Overlay.h"
#include "ui/ViewController.h"
#include "web/WebView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace foundation {
class Timer;
struct Notification;
}  // namespace foundation
namespace services {
class BannerView;
}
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
// Its running state lives in LEDScreenState (once per process). Its banner ad comes from the source the
// remote configuration names: the mobile-ads banner, a web banner or the app-store overlay.
class LEDViewController : public ui::ViewController,
                          public web::NavigationDelegate,
                          public web::UIDelegate,
                          public store::OverlayDelegate {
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
    std::weak_ptr<services::BannerView> bannerView;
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
    // Owned: the web banner, made anew by each set-up.
    std::shared_ptr<web::WebView> glintcastBannerWebView;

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

    // False when the camera refused the switch (another app is using it): `ledLightOn` and the power
    // button then show what the torch kept.
    bool toggleLight(bool on);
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

    // Banner ads.
    void requestAdBanners();
    void requestAdMobGDPRConsent();
    void setupAdMob();
    void setupSKBanner();
    void hideAdBanners();
    void setupGlintcastAds();
    void willStartPresentation(store::Overlay& overlay, store::OverlayTransitionContext& context) override;
    void didFailToLoadWithError(store::Overlay& overlay, const foundation::Error& error) override;
    void decidePolicyForNavigationAction(web::WebView& webView, const web::NavigationAction& action,
                                         web::DecisionHandler decisionHandler) override;

    void describeState(std::vector<std::string>& words) const;

private:
    struct AlertBannerVariant;

    void startMode(LightMode mode, bool animated);
    void modeFromPostNotification(LightMode mode);
    bool switchTorch(bool on);
    bool startLightTimer(std::shared_ptr<foundation::Timer>& timer, double interval, void (LEDViewController::*step)());
    bool stopLightTimer(std::shared_ptr<foundation::Timer>& timer);
    void stopRefusedLightTimer(std::shared_ptr<foundation::Timer>& timer);
    void fillAlertBanner(const AlertBannerVariant& variant);
    void openSettingsPage();

    // The bars swap and the banner hides with an animation whose ending must not undo a later change.
    LatestChange brightnessBarChange_;
    LatestChange alertBannerChange_;
};
