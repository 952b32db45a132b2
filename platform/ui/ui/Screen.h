#pragma once
#include "ui/Geometry.h"

namespace ui {

// The main display: its size and brightness. Both are the device's: the brightness a run leaves is the
// one the next run finds. Every set is traced ("brightness 1.000").
class Screen {
public:
    static Screen& main();

    double brightness() const;
    // Taken into 0...1.
    void setBrightness(double b);
    Rect bounds() const;
};

}  // namespace ui
