#pragma once
#include "foundation/Clock.h"
#include "foundation/DeviceProfile.h"
#include "foundation/Trace.h"

#include <filesystem>

namespace foundation {

// What every process of one device shares: the clock, the trace, the storage folder and the profile.
struct System {
    Clock& clock;
    Trace& trace;
    std::filesystem::path storage;
    DeviceProfile& profile;
};

}  // namespace foundation
