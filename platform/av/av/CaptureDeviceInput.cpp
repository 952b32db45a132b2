/*
 * Wraps a capture device as a session input, refusing when there is no device or camera access is
 * denied or restricted.
 */
#include "av/CaptureDeviceInput.h"

namespace av {

std::shared_ptr<CaptureDeviceInput> CaptureDeviceInput::make(std::shared_ptr<CaptureDevice> device, std::string* error) {
    const char* refusal = nullptr;
    if (!device) {
        refusal = "There is no capture device.";
    } else {
        // A notDetermined status is not refused, so an input can be made before the prompt is
        // answered. The refusal text is written only through a non-null error.
        auto status = CaptureDevice::authorizationStatus(MediaType::video);
        if (status == AuthorizationStatus::denied || status == AuthorizationStatus::restricted)
            refusal = "The app is not allowed to use the camera.";
    }
    if (refusal) {
        if (error) *error = refusal;
        return nullptr;
    }
    return std::make_shared<CaptureDeviceInput>(std::move(device));
}

}  // namespace av
