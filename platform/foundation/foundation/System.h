#pragma once
#include "foundation/Clock.h"
#include "foundation/DeviceProfile.h"
#include "foundation/Trace.h"
#include "foundation/URL.h"

#include <filesystem>
#include <functional>

namespace foundation {

// What every process of one device shares: the clock, the trace, the storage folder and the profile,
// and the system's side of opening a link.
struct System {
    Clock& clock;
    Trace& trace;
    std::filesystem::path storage;
    DeviceProfile& profile;
    // Opens a link that a program asks the system to open; false when the system refuses it. The device
    // sets it; without one (a bare process) every link is refused.
    std::function<bool(const URL&)> openLink;
};

}  // namespace foundation
