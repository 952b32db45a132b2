#include "ui/Screen.h"

#include "foundation/Process.h"

#include <algorithm>
#include <cstdio>

namespace ui {

Screen& Screen::main() { return foundation::Process::current().state<Screen>(); }

Screen::Screen() : brightness_(foundation::Process::current().profile().screenBrightness) {}

void Screen::setBrightness(double b) {
    brightness_ = std::clamp(b, 0.0, 1.0);
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", brightness_);
    foundation::Process::current().trace().emit("brightness", text);
}

Rect Screen::bounds() const {
    // Points of a current phone and a current tablet in portrait.
    if (foundation::Process::current().profile().idiom == foundation::DeviceProfile::Idiom::pad) return {0, 0, 820, 1180};
    return {0, 0, 390, 844};
}

}  // namespace ui
