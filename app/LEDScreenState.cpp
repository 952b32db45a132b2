/*
 * Hands out the single LEDScreenState kept by the current process.
 */
#include "LEDScreenState.h"

#include "foundation/Process.h"

LEDScreenState& LEDScreenState::current() { return foundation::Process::current().state<LEDScreenState>(); }
