/*
 * Returns the ScreenLightState that the current process keeps for all callers.
 */
#include "ScreenLightState.h"

#include "foundation/Process.h"

ScreenLightState& ScreenLightState::current() { return foundation::Process::current().state<ScreenLightState>(); }
