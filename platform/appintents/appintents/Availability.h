#pragma once
#include "foundation/DeviceProfile.h"

namespace appintents {

// The first system version that has the app-intent framework. Programs link it weakly: below this
// version they run without their intents and shortcuts, and the system offers none.
inline constexpr int kFirstSystemVersion = 16;

inline bool isAvailable(const foundation::DeviceProfile& profile) { return profile.osMajor() >= kFirstSystemVersion; }

}  // namespace appintents
