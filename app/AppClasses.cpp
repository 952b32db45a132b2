#include "AppClasses.h"

#include "AppDelegate.h"
#include "LEDViewController.h"
#include "ScreenModeSelectionViewController.h"
#include "ScreenSettingsViewController.h"
#include "ScreenViewController.h"

#include "ui/Registry.h"

void registerAppClasses() {
    auto& registry = ui::Registry::shared();
    AppDelegate::registerClass(registry);
    LEDViewController::registerClass(registry);
    ScreenViewController::registerClass(registry);
    ScreenModeSelectionViewController::registerClass(registry);
    ScreenSettingsViewController::registerClass(registry);
}
