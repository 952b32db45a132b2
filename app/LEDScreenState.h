#pragma once
#include "LightMode.h"

#include <cstdint>

// The LED screen's running state, kept once per process so that a newly made LED screen carries on
// from the values the previous one left.
struct LEDScreenState {
    LightMode ledMode{};  // an LED mode; 0, which names none, before the first mode start
    bool ledLightOn = false;
    bool ledViewVisible = false;
    bool ledAvailable = false;
    float ledStrobeStep = 0;  // 1 (fastest) to 12 (slowest)
    float ledTorchLevel = 0;
    std::int32_t ledSOSIndex = 0;  // next step of the SOS pattern

    // The current process's state.
    static LEDScreenState& current();
};
