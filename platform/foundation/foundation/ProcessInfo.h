#pragma once
#include <string>

namespace foundation {

// The process's view of the system: Low Power Mode, with a notification when it changes.
class ProcessInfo {
public:
    static constexpr const char* powerStateDidChangeNotification = "NSProcessInfoPowerStateDidChangeNotification";

    static ProcessInfo& processInfo();

    bool isLowPowerModeEnabled() const;
    // Called by the device when the flag changes while this process runs: posts the notification.
    void lowPowerModeChanged();
};

}  // namespace foundation
