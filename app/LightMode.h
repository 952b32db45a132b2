#pragma once

// The app's light modes. Each value is the mode's number as the rest of the system writes it: the LED
// screen's mode buttons carry it as their tag, the widget's launch modes as their identifier ("1" to
// "12"), and `activeLightMode` and `ledMode` hold it. What else belongs to a mode (its link, activity
// type, notification, names) is its row in the routes table (ModeRoutes.h).
enum class LightMode : int {
    // Screen-light modes.
    simple = 1,
    color = 2,
    colorChanging = 3,
    lightGraffiti = 4,
    strobe = 5,
    sos = 6,
    // LED modes.
    simpleLED = 10,
    strobeLED = 11,
    sosLED = 12,
};

// Which light screen runs a mode.
enum class LightScreen { screenLight, led };
