#pragma once
#include "av/CaptureTypes.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace av {

// The level that means "as bright as the device allows right now".
inline constexpr float kMaxAvailableTorchLevel = std::numeric_limits<float>::max();

// A camera of the simulated phone and its torch. The object stays the same within a process while the
// profile's camera stays the same; what the torch shows is the device's, and it goes out when the object
// that lit it goes (the process that held it ended).
class CaptureDevice {
public:
    using AccessHandler = std::move_only_function<void(bool granted)>;

    // The camera the system picks for `type`, from the current device profile; nothing when the phone
    // has no camera.
    static std::shared_ptr<CaptureDevice> defaultDevice(MediaType type);

    static AuthorizationStatus authorizationStatus(MediaType type);
    // Answers through the run loop, then calls `handler` on another thread (callers hop to the main
    // queue). Only a status that is not determined yet prompts; the profile holds the person's answer
    // and the status keeps it for the device.
    static void requestAccess(MediaType type, AccessHandler handler);

    // Use defaultDevice(); public only so that it can be made shared.
    CaptureDevice(bool torch, bool flash) : torch_(torch), flash_(flash) {}
    ~CaptureDevice();
    CaptureDevice(const CaptureDevice&) = delete;
    CaptureDevice& operator=(const CaptureDevice&) = delete;

    bool hasTorch() const { return torch_; }
    bool hasFlash() const { return flash_; }
    bool isTorchModeSupported(TorchMode) const { return torch_; }

    // Nested locks are counted; torch changes reach the hardware (and the trace) when the outermost
    // lock is released. Fails (false, `error` says why, nothing is held) while another app uses the
    // camera, as the profile's CameraProfile tells.
    bool lockForConfiguration(std::string* error = nullptr);
    void unlockForConfiguration();
    // Negative after an unlock without a lock, so that an imbalance stays visible.
    int configurationLockDepth() const { return lockDepth_; }

    TorchMode torchMode() const { return mode_; }
    // 0 while the torch is off.
    float torchLevel() const { return level_; }
    // On means the highest level the device allows now, at most 1. Changing the torch without holding
    // the configuration lock, or on a device without a torch, is a programming fault and ends the
    // process, as on the phone.
    void setTorchMode(TorchMode mode);
    // Switches the torch on at `level` in (0, 1] or at kMaxAvailableTorchLevel. A level outside that
    // range, or above the maximum the device allows now, is refused: false, `error` says why, and the
    // torch keeps its state.
    bool setTorchModeOnWithLevel(float level, std::string* error);

private:
    void requireTorchChangeAllowed(const char* what) const;
    void showTorch();

    const bool torch_;
    const bool flash_;
    int lockDepth_ = 0;
    TorchMode mode_ = TorchMode::off;
    float level_ = 0;
};

}  // namespace av
