#pragma once
#include <string>

namespace foundation {

// What the simulated phone is and how it answers: hardware, system version, and the answers that
// permission prompts and system services will give. The device owns it; every platform library
// reads it from the current process's system.
struct DeviceProfile {
    enum class Idiom { phone, pad };
    enum class WidthClass { compact, regular };
    enum class Camera { none, noTorch, torch };
    enum class Access { notDetermined, authorized, denied, restricted };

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

    int osMajor() const;
    int osMinor() const;
    // The UI framework's version number as the haptics test reads it, derived from the system version.
    double uiFrameworkVersion() const;
};

}  // namespace foundation
