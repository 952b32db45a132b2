#pragma once
#include "foundation/TypedSlots.h"

#include <string>

namespace foundation {

// What the simulated phone is and how it answers: its system version, language and power state here,
// and each platform library's own facts (its camera, its screen, the answers its prompts give) in that
// library's part. The device owns it and keeps it between runs of its programs.
struct DeviceProfile {
    DeviceProfile() = default;
    // One profile per device: a copy would share its parts with the original.
    DeviceProfile(const DeviceProfile&) = delete;
    DeviceProfile& operator=(const DeviceProfile&) = delete;

    std::string osVersion = "17.4";
    std::string language = "en";  // a language code, with or without a region ("de", "de-AT")
    bool rightToLeft = false;
    bool lowPowerMode = false;

    // A library's own piece of the profile (the ad clients' answers, say): a plain struct with its
    // defaults, made on first use. Libraries keep their facts here rather than in this struct.
    template <class T>
    T& part() {
        return parts_.get<T>();
    }
    template <class T>
    const T& part() const {
        return parts_.get<T>();
    }

    int osMajor() const;
    int osMinor() const;
    // Whether the system is version major.minor or later.
    bool osAtLeast(int major, int minor = 0) const;
    // The UI framework's version number as the haptics test reads it, derived from the system version.
    double uiFrameworkVersion() const;

private:
    // Parts are made lazily, also through a const profile: the slots are the profile's cache, not its state.
    mutable TypedSlots parts_;
};

}  // namespace foundation
