/*
 * Drives the camera torch. The constructor builds a capture session around the default video
 * device and records whether a usable torch exists. toggleLEDFlash and setUpBrightnessLevel each
 * take the device's configuration lock, change the torch, then unlock. The hardware flag lives in
 * process-wide state, so checkLEDHardware reports what the most recent setup found.
 */
#include "FlashController.h"

#include "SettingsKeys.h"

#include "av/CaptureDevice.h"
#include "av/CaptureDeviceInput.h"
#include "av/CaptureSession.h"
#include "av/CaptureVideoDataOutput.h"
#include "foundation/Log.h"
#include "foundation/Process.h"
#include "foundation/UserDefaults.h"

#include <string>

namespace {

// One FlashControllerState per process, shared by every FlashController instance.
FlashControllerState& processState() { return foundation::Process::current().state<FlashControllerState>(); }

}  // namespace

FlashController::FlashController() { setupFlashlight(); }

void FlashController::setupFlashlight() {
    captureSession_ = std::make_shared<av::CaptureSession>();
    captureSession_->beginConfiguration();
    captureDevice_ = av::CaptureDevice::defaultDevice(av::MediaType::video);
    // This needs a device that has a torch supporting the on mode. A camera with only a flash
    // fails here.
    if (!hasUsableTorch()) {
        // Left mid-configuration and not started: nothing will use the session.
        processState().hasLEDHardware = false;
        return;
    }
    if (auto input = av::CaptureDeviceInput::make(captureDevice_)) captureSession_->addInput(std::move(input));
    captureSession_->addOutput(std::make_shared<av::CaptureVideoDataOutput>());
    captureSession_->commitConfiguration();
    captureSession_->startRunning();
    processState().hasLEDHardware = true;
}

bool FlashController::checkLEDHardware() const { return processState().hasLEDHardware; }

bool FlashController::hasUsableTorch() const {
    return captureDevice_ && captureDevice_->hasTorch() && captureDevice_->isTorchModeSupported(av::TorchMode::on);
}

// Changing the torch without the lock would end the process, so a refused lock skips the change.
bool FlashController::lockDevice() {
    std::string error;
    if (captureDevice_->lockForConfiguration(&error)) return true;
    foundation::log("Error during lockForConfiguration: %@", {error});
    return false;
}

bool FlashController::toggleLEDFlash(bool on) {
    if (!captureDevice_) return true;  // no camera: there is no lock to take
    if (!lockDevice()) return false;
    // Without a usable torch, the lock is still taken and released, and the call still returns
    // true.
    if (hasUsableTorch()) {
        captureDevice_->setTorchMode(on ? av::TorchMode::on : av::TorchMode::off);
        // Only when turning on does setUpBrightnessLevel then set the torch on at the stored
        // level.
        if (on) setUpBrightnessLevel();
    }
    captureDevice_->unlockForConfiguration();
    return true;
}

void FlashController::setUpBrightnessLevel() {
    // Returns quietly when there is no usable torch or the lock is refused; lockDevice has already
    // logged the refusal.
    if (!hasUsableTorch() || !lockDevice()) return;
    auto& defaults = foundation::UserDefaults::standard();
    const float level = defaults.floatForKey(settingskeys::LEDBrightnessLevel);  // 0.0 when the store holds nothing for it
    std::string error;
    if (!captureDevice_->setTorchModeOnWithLevel(level, &error))
        foundation::log("Error during setTorchModeOnWithLevel: %@", {error});
    captureDevice_->unlockForConfiguration();
}

// False when there is no device; otherwise it reads the device's current torch mode.
bool FlashController::isLEDFlashOn() const { return captureDevice_ && captureDevice_->torchMode() == av::TorchMode::on; }
