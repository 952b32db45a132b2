#pragma once

namespace av {

// The camera's piece of the device profile: how the simulated camera answers beyond what it is.
struct CameraProfile {
    // Another app is using the camera: taking the configuration lock fails.
    bool configurationLockFails = false;
};

}  // namespace av
