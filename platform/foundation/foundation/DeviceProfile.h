#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeindex>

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
        return partSlot<T>();
    }
    template <class T>
    const T& part() const {
        return partSlot<T>();
    }

    int osMajor() const;
    int osMinor() const;
    // The UI framework's version number as the haptics test reads it, derived from the system version.
    double uiFrameworkVersion() const;

private:
    template <class T>
    T& partSlot() const {
        auto& slot = parts_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // Parts are made lazily, also through a const profile: the map is the profile's cache, not its state.
    mutable std::map<std::type_index, std::shared_ptr<void>> parts_;
};

}  // namespace foundation
