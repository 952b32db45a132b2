/*
 * Forwards Low Power Mode queries and change notices to the current process's device profile and
 * notification centre.
 */
#include "foundation/ProcessInfo.h"

#include "foundation/Process.h"

namespace foundation {

ProcessInfo& ProcessInfo::processInfo() { return Process::current().processInfo(); }

bool ProcessInfo::isLowPowerModeEnabled() const { return Process::current().profile().lowPowerMode; }

void ProcessInfo::lowPowerModeChanged() { Process::current().notificationCenter().post(powerStateDidChangeNotification, this); }

}  // namespace foundation
