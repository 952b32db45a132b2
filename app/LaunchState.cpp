/*
 * Returns the LaunchState that the current process keeps for all callers.
 */
#include "LaunchState.h"

#include "foundation/Process.h"

LaunchState& LaunchState::current() { return foundation::Process::current().state<LaunchState>(); }
