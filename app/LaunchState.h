#pragma once

// What the launch leaves for the light screens, kept once per process: the launch handler sets it and
// the LED screen consumes it, so no screen reaches up to the application's delegate.
struct LaunchState {
    // This launch was aimed at a screen-light mode (a link, the screen-mode quick action or a
    // screen-mode activity): the LED screen's next appearance skips the switch-on at start-up.
    bool startScreenModeViaURL = false;

    // The current process's state.
    static LaunchState& current();
};
