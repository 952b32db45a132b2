#pragma once
#include "ui/TraitCollection.h"

namespace ui {

// The UI stand-in's piece of the device profile: the kind of device, its screen and what the system
// allows the app. The screen's brightness is the device's too: what one run leaves, the next finds.
struct UIProfile {
    UserInterfaceIdiom idiom = UserInterfaceIdiom::phone;
    SizeClass horizontalSizeClass = SizeClass::compact;
    double topSafeAreaInset = 47;
    double screenBrightness = 0.5;
    bool supportsAlternateIcons = true;
    bool refusesIconChange = false;

    // The current process's device's piece.
    static UIProfile& current();
};

}  // namespace ui
