#include "AppClasses.h"

#include "AppDelegate.h"
#include "LEDViewController.h"
#include "ScreenModeSelectionViewController.h"
#include "ScreenSettingsViewController.h"
#include "ScreenViewController.h"

#include "services/BannerView.h"
#include "ui/Registry.h"

void registerAppClasses() {
    auto& registry = ui::Registry::shared();
    services::BannerView::registerClass(registry);
    AppDelegate::registerClass(registry);
    LEDViewController::registerClass(registry);
    ScreenViewController::registerClass(registry);
    ScreenModeSelectionViewController::registerClass(registry);
    ScreenSettingsViewController::registerClass(registry);
}
