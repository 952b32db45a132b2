/*
 * Runs the screen-light mode menu. A mode button posts its mode's notification and then redraws
 * the button marks from the host screen's activeLightMode. A tap on the background posts the
 * menu-toggle notification instead. Once the tracking question has been answered, the banner ad
 * goes through consent and then loads on the screen side. registerClass binds the outlets and
 * actions by the names the layout uses.
 */
#include "ScreenModeSelectionViewController.h"

#include "AdPlacement.h"
#include "InAppNotifications.h"
#include "ModeRoutes.h"
#include "ScreenViewController.h"

#include "ui/Button.h"
#include "ui/LayoutConstraint.h"
#include "ui/Registry.h"

#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "services/BannerView.h"

namespace {

using Self = ScreenModeSelectionViewController;

// Each button with the screen-light mode it starts and marks; cleared in this order.
struct ModeButton {
    // The name is used only in the words that describeState writes.
    const char* name;
    std::weak_ptr<ui::Button> Self::*button;
    LightMode mode;
};
// The order of this table is the order in which buttons are cleared, marked and described.
const ModeButton kButtons[] = {
    {"simpleModeButton", &Self::simpleModeButton, LightMode::simple},
    {"colorModeButton", &Self::colorModeButton, LightMode::color},
    {"colorChangingModeButton", &Self::colorChangingModeButton, LightMode::colorChanging},
    {"strobeModeButton", &Self::strobeModeButton, LightMode::strobe},
    {"graffitiModeButton", &Self::graffitiModeButton, LightMode::lightGraffiti},
    {"sosModeButton", &Self::sosModeButton, LightMode::sos},
};

}  // namespace

void ScreenModeSelectionViewController::registerClass(ui::Registry& registry) {
    registry.registerClass<Self>("ScreenModeSelectionViewController")
        .outlet("bannerView", &Self::bannerView)
        .outlet("adView", &Self::adView)
        .outlet("simpleModeButton", &Self::simpleModeButton)
        .outlet("colorModeButton", &Self::colorModeButton)
        .outlet("colorChangingModeButton", &Self::colorChangingModeButton)
        .outlet("strobeModeButton", &Self::strobeModeButton)
        .outlet("graffitiModeButton", &Self::graffitiModeButton)
        .outlet("sosModeButton", &Self::sosModeButton)
        .outlet("bottomAdBannerLayoutGuide", &Self::bottomAdBannerLayoutGuide)
        .action("pushSimpleModeButton:", &Self::pushSimpleModeButton)
        .action("pushColorModeButton:", &Self::pushColorModeButton)
        .action("pushColorChangingModeButton:", &Self::pushColorChangingModeButton)
        .action("pushGraffitiModeButton:", &Self::pushGraffitiModeButton)
        .action("pushStrobeModeButton:", &Self::pushStrobeModeButton)
        .action("pushSOSModeButton:", &Self::pushSOSModeButton)
        .action("backgroundPressed:", &Self::backgroundPressed)
        .describe(&Self::describeState);
}

void ScreenModeSelectionViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // The marks are redrawn on each appearance, because the host's mode may have changed while the
    // menu was away.
    setupButtonSelection();
}

void ScreenModeSelectionViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    // The screen is held weakly, so a menu that is gone by the time the answer arrives requests
    // nothing.
    adplacement::afterTrackingAnswer([weak = weakSelf<Self>()] {
        if (auto self = weak.lock()) self->requestAdMobGDPRConsent();
    });
}

void ScreenModeSelectionViewController::requestAdMobGDPRConsent() {
    // The static_cast in the callback expects the controller it receives to be this menu.
    adplacement::requestConsent(self<Self>(), adplacement::Side::screen,
                                [](ui::ViewController& controller) { static_cast<Self&>(controller).setupAdMob(); });
}

void ScreenModeSelectionViewController::setupAdMob() {
    foundation::log("📣 (Screen) Setup AdMob Banner");
    if (auto banner = bannerView.lock())
        adplacement::loadBanner(*banner, adView.lock().get(), adplacement::Side::screen, self<Self>());
}

// Every mark is cleared first. Then only buttons whose mode equals the host's active mode are
// marked. With no host, or with an LED mode active, no button stays marked.
void ScreenModeSelectionViewController::setupButtonSelection() {
    for (const auto& b : kButtons)
        if (auto button = (this->*b.button).lock()) button->setSelected(false);
    // The host screen is held weakly. If it is gone, the cleared marks are all that remain.
    auto host = screenViewController.lock();
    if (!host) return;
    const auto active = host->activeLightMode;
    for (const auto& b : kButtons)
        if (b.mode == active)
            if (auto button = (this->*b.button).lock()) button->setSelected(true);
}

void ScreenModeSelectionViewController::chooseMode(LightMode mode) {
    // Observers run before the post returns, so the host's new mode is in place for the marks.
    foundation::NotificationCenter::defaultCenter().post(routes::of(mode).notification, this);
    setupButtonSelection();
}

void ScreenModeSelectionViewController::pushSimpleModeButton(ui::Object*) { chooseMode(LightMode::simple); }
void ScreenModeSelectionViewController::pushColorModeButton(ui::Object*) { chooseMode(LightMode::color); }
void ScreenModeSelectionViewController::pushColorChangingModeButton(ui::Object*) { chooseMode(LightMode::colorChanging); }
void ScreenModeSelectionViewController::pushGraffitiModeButton(ui::Object*) { chooseMode(LightMode::lightGraffiti); }
void ScreenModeSelectionViewController::pushStrobeModeButton(ui::Object*) { chooseMode(LightMode::strobe); }
void ScreenModeSelectionViewController::pushSOSModeButton(ui::Object*) { chooseMode(LightMode::sos); }

void ScreenModeSelectionViewController::backgroundPressed(ui::Object*) {
    // The menu does not hide itself. It only posts the toggle, and whoever observes that
    // notification acts on it.
    foundation::NotificationCenter::defaultCenter().post(notifications::toggleModeSelection, this);
}

// Writes one word per marked button, such as "selected=colorModeButton", and then "ad=admob" or
// "ad=none" depending on whether the banner is shown.
void ScreenModeSelectionViewController::describeState(std::vector<std::string>& words) const {
    for (const auto& b : kButtons) {
        auto button = (this->*b.button).lock();
        if (button && button->isSelected()) words.push_back(std::string("selected=") + b.name);
    }
    words.push_back(std::string("ad=") +
                    (adplacement::isAdShown(adView.lock().get(), bannerView.lock().get()) ? "admob" : "none"));
}
