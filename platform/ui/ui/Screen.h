#pragma once
#include "ui/Geometry.h"

namespace ui {

// The main display: its size and brightness. One per process, starting at the device's brightness;
// every set is traced ("brightness 1.000").
class Screen {
public:
    static Screen& main();

    Screen();
    double brightness() const { return brightness_; }
    // Taken into 0...1.
    void setBrightness(double b);
    Rect bounds() const;

private:
    double brightness_;
};

}  // namespace ui
