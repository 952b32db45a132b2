#include "foundation/DeviceProfile.h"

#include <cstdlib>

namespace foundation {

int DeviceProfile::osMajor() const { return std::atoi(osVersion.c_str()); }

int DeviceProfile::osMinor() const {
    auto dot = osVersion.find('.');
    return dot == std::string::npos ? 0 : std::atoi(osVersion.c_str() + dot + 1);
}

bool DeviceProfile::osAtLeast(int major, int minor) const {
    return osMajor() > major || (osMajor() == major && osMinor() >= minor);
}

double DeviceProfile::uiFrameworkVersion() const {
    // System 10 shipped the framework's 3600 series; each major release moves it on by about a hundred.
    const int major = osMajor();
    if (major >= 13) return 3900.0 + (major - 13) * 100.0 + osMinor();
    return 1200.0;
}

}  // namespace foundation
