#pragma once
#include "av/CaptureTypes.h"

#include <optional>
#include <string>

namespace av {

// The camera stand-in's piece of the device profile: the phone's camera and how it answers.
struct CameraProfile {
    enum class Camera { none, noTorch, torch };

    Camera camera = Camera::torch;
    // Unset, a camera with a torch has a flash (one LED serves both) and any other camera has none.
    std::optional<bool> flash;
    AuthorizationStatus cameraAccess = AuthorizationStatus::authorized;  // kept by the device once answered
    bool cameraAnswerGrant = true;                                       // what the camera-permission prompt answers
    float maxTorchLevel = 1.0f;  // the highest level the torch accepts now (heat may lower it)
    // Another app is using the camera: taking the configuration lock fails.
    bool configurationLockFails = false;

    bool hasTorch() const { return camera == Camera::torch; }
    bool hasFlash() const { return camera != Camera::none && flash.value_or(camera == Camera::torch); }
    // Why no phone is built like this, or nothing when one is: a flash needs a camera, and a torch is
    // the flash's LED lit steadily.
    std::optional<std::string> impossibleCombination() const {
        if (camera == Camera::none && flash == true) return "a phone without a camera has no flash";
        if (camera == Camera::torch && flash == false) return "a camera with a torch has a flash: the torch is its LED";
        return std::nullopt;
    }
};

}  // namespace av
