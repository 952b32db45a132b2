#pragma once
#include <functional>

namespace tracking {

enum class AuthorizationStatus { notDetermined = 0, restricted = 1, denied = 2, authorized = 3 };

// The system's tracking permission (system 14 and later). The first request asks the user, whose answer
// the device profile holds; the device remembers it. The answer arrives on another thread, as on the
// phone, so callers hop to the main queue themselves.
class TrackingManager {
public:
    static bool isAvailable();
    static AuthorizationStatus trackingAuthorizationStatus();
    // Answers through the run loop, on another thread.
    static void requestTrackingAuthorization(std::function<void(AuthorizationStatus)> completion);
};

}  // namespace tracking
