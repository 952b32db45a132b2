#pragma once
#include "LightMode.h"

#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace services {
class BannerView;
}
namespace ui {
class Button;
class LayoutConstraint;
class Object;
class Registry;
class View;
}  // namespace ui

class ScreenViewController;

// The screen light's mode menu: six mode buttons that report the choice by notification, with the
// menu as sender, and a background that asks the host to close the menu. Its banner is always the
// mobile-ads one, after the tracking prompt and the consent step.
class ScreenModeSelectionViewController : public ui::ViewController {
public:
    static void registerClass(ui::Registry& registry);

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void setupButtonSelection();
    void requestAdMobGDPRConsent();
    void setupAdMob();

    void pushSimpleModeButton(ui::Object* sender);
    void pushColorModeButton(ui::Object* sender);
    void pushColorChangingModeButton(ui::Object* sender);
    void pushGraffitiModeButton(ui::Object* sender);
    void pushStrobeModeButton(ui::Object* sender);
    void pushSOSModeButton(ui::Object* sender);
    void backgroundPressed(ui::Object* sender);

    // Unprefixed words ("selected=strobeModeButton"); the host adds its own prefix.
    void describeState(std::vector<std::string>& words) const;

    std::weak_ptr<services::BannerView> bannerView;
    std::weak_ptr<ui::View> adView;
    // The hosting screen light, which owns this menu and sets the link before the view loads.
    std::weak_ptr<ScreenViewController> screenViewController;
    std::weak_ptr<ui::Button> simpleModeButton;
    std::weak_ptr<ui::Button> colorModeButton;
    std::weak_ptr<ui::Button> colorChangingModeButton;
    std::weak_ptr<ui::Button> strobeModeButton;
    std::weak_ptr<ui::Button> graffitiModeButton;
    std::weak_ptr<ui::Button> sosModeButton;
    std::weak_ptr<ui::LayoutConstraint> bottomAdBannerLayoutGuide;

private:
    void chooseMode(LightMode mode);
};
