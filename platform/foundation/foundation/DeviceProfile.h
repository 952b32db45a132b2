#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace foundation {

// What the simulated phone is and how it answers: hardware, system version, and the answers that
// permission prompts and system services will give. The device owns it; every platform library
// reads it from the current process's system.
struct DeviceProfile {
    enum class Idiom { phone, pad };
    enum class WidthClass { compact, regular };
    enum class Camera { none, noTorch, torch };
    enum class Access { notDetermined, authorized, denied, restricted };

    DeviceProfile() = default;
    // One profile per device: a copy would share its parts with the original.
    DeviceProfile(const DeviceProfile&) = delete;
    DeviceProfile& operator=(const DeviceProfile&) = delete;

    std::string osVersion = "17.4";
    Idiom idiom = Idiom::phone;
    std::string language = "en";
    bool rightToLeft = false;
    WidthClass width = WidthClass::compact;
    bool lowPowerMode = false;

    Camera camera = Camera::torch;
    bool flash = true;
    Access cameraAccess = Access::authorized;
    bool cameraAnswerGrant = true;     // what the camera-permission prompt answers
    bool trackingAuthorized = true;    // what the tracking-permission prompt answers
    Access trackingAccess = Access::notDetermined;  // the tracking permission given so far
    float maxTorchLevel = 1.0f;        // the highest level the torch accepts now (heat may lower it)

    bool supportsAlternateIcons = true;
    bool refusesIconChange = false;
    bool reviewAvailable = true;
    float screenBrightness = 0.5f;     // the brightness the screen has when the app starts
    double topSafeAreaInset = 47;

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
