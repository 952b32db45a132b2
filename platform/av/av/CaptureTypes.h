#pragma once

namespace av {

enum class MediaType { video };

enum class TorchMode { off, on };

// Whether this app may use the camera, as the person last answered (or the system decided).
enum class AuthorizationStatus { notDetermined, restricted, denied, authorized };

}  // namespace av
