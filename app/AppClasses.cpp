/*
 * Two registration entry points. One adds the banner view, the app delegate and the four view
 * controllers to the shared UI registry. The other hands the shortcuts provider and both intents
 * to the given app-intent registry.
 */
#include "AppClasses.h"

#include "AppDelegate.h"
#include "AppShortcuts.h"
#include "LEDViewController.h"
#include "OpenAppIntent.h"
#include "ScreenModeSelectionViewController.h"
#include "ScreenSettingsViewController.h"
#include "ScreenViewController.h"
#include "SimpleOpenIntent.h"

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

// The registry comes from the caller, unlike registerAppClasses, which always uses the shared UI
// registry.
void registerAppIntents(appintents::Registry& registry) {
    AppShortcuts::registerProvider(registry);
    OpenAppIntent::registerIntent(registry);
    SimpleOpenIntent::registerIntent(registry);
}
