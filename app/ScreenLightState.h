#pragma once
#include <cstdint>
#include <memory>

namespace ui {
class PanGestureRecognizer;
}

// The screen light's running state, kept once per process so that a newly made screen light carries on
// from the values the previous one left (the fade phase, the graffiti colour, the SOS step).
struct ScreenLightState {
    bool screenLightOn = false;
    bool strobeLit = false;
    std::int32_t fadePhase = 0;           // which cross-fade the colour-changing lamp's next tick runs
    std::int32_t graffitiColorIndex = 0;  // 0 white, 1 red, 2 green, 3 blue
    std::int64_t screenSOSIndex = 0;      // next step of the SOS pattern
    std::shared_ptr<ui::PanGestureRecognizer> menuBarPanRecognizer;

    // The current process's state.
    static ScreenLightState& current();
};
