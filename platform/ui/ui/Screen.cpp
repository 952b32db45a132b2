/*
 * Screen state comes from the process. Brightness is read from and written to the device profile,
 * clamped and traced; bounds are a fixed portrait size chosen by idiom.
 */
#include "ui/Screen.h"

#include "ui/UIProfile.h"

#include "foundation/Fixed3.h"
#include "foundation/Process.h"

#include <algorithm>

namespace ui {

Screen& Screen::main() { return foundation::Process::current().state<Screen>(); }

double Screen::brightness() const { return UIProfile::current().screenBrightness; }

void Screen::setBrightness(double b) {
    // For example, 1.4 is stored and traced as 1, and -0.2 as 0.
    const double brightness = std::clamp(b, 0.0, 1.0);
    // Written to the profile, so the value outlasts this screen object.
    UIProfile::current().screenBrightness = brightness;
    foundation::Process::current().trace().emit("brightness", foundation::Fixed3(brightness).view());
}

Rect Screen::bounds() const {
    // Points of a current phone and a current tablet in portrait.
    if (UIProfile::current().idiom == UserInterfaceIdiom::pad) return {0, 0, 820, 1180};
    return {0, 0, 390, 844};
}

}  // namespace ui
