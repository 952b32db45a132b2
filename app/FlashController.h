#pragma once
#include <memory>

namespace av {
class CaptureDevice;
class CaptureSession;
}  // namespace av

// The app's only access to the camera's torch: finds the default camera, keeps a capture session with
// it running, and switches the torch on at the stored level or off.
class FlashController {
public:
    FlashController();

    void setupFlashlight();
    // Whether the latest set-up in this process, by any controller, found a usable torch.
    bool checkLEDHardware() const;
    // False when the camera refused its configuration lock (another app is using it): the error is
    // logged and the torch keeps its state. Without a camera or torch there is nothing to refuse.
    bool toggleLEDFlash(bool on);
    // Switches the torch on at the level stored under "LEDBrightnessLevel" (nothing when the lock is refused).
    void setUpBrightnessLevel();
    bool isLEDFlashOn() const;

    const std::shared_ptr<av::CaptureSession>& captureSession() const { return captureSession_; }
    void setCaptureSession(std::shared_ptr<av::CaptureSession> session) { captureSession_ = std::move(session); }

private:
    bool hasUsableTorch() const;
    bool lockDevice();

    std::shared_ptr<av::CaptureSession> captureSession_;
    std::shared_ptr<av::CaptureDevice> captureDevice_;
};

// The torch finding, kept once per process rather than per controller.
struct FlashControllerState {
    bool hasLEDHardware = false;
};
