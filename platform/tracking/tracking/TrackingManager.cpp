#include "tracking/TrackingManager.h"

#include "foundation/OtherThread.h"
#include "foundation/Process.h"

namespace tracking {

namespace {
using Access = foundation::DeviceProfile::Access;

AuthorizationStatus toStatus(Access a) {
    switch (a) {
        case Access::authorized: return AuthorizationStatus::authorized;
        case Access::denied: return AuthorizationStatus::denied;
        case Access::restricted: return AuthorizationStatus::restricted;
        case Access::notDetermined: break;
    }
    return AuthorizationStatus::notDetermined;
}
}  // namespace

bool TrackingManager::isAvailable() { return foundation::Process::current().profile().osMajor() >= 14; }

AuthorizationStatus TrackingManager::trackingAuthorizationStatus() {
    return toStatus(foundation::Process::current().profile().trackingAccess);
}

void TrackingManager::requestTrackingAuthorization(std::function<void(AuthorizationStatus)> completion) {
    auto& process = foundation::Process::current();
    process.runLoop().dispatchAsync([&process, completion = std::move(completion)] {
        auto& profile = process.system().profile;
        if (profile.trackingAccess == Access::notDetermined) {
            profile.trackingAccess = profile.trackingAuthorized ? Access::authorized : Access::denied;
            process.trace().emit("tracking", profile.trackingAuthorized ? "authorized" : "denied");
        }
        const AuthorizationStatus status = toStatus(profile.trackingAccess);
        if (completion) foundation::deliverOnOtherThread([&] { completion(status); });
    });
}

}  // namespace tracking
