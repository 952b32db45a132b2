#pragma once
#include "tracking/TrackingManager.h"

namespace tracking {

// The tracking stand-in's piece of the device profile.
struct TrackingProfile {
    bool trackingAuthorized = true;                                           // what the tracking-permission prompt answers
    AuthorizationStatus trackingAccess = AuthorizationStatus::notDetermined;  // kept by the device once answered
};

}  // namespace tracking
