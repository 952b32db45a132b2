/*
 * Reports the tracking status from the TrackingProfile and requests it through the run loop. A
 * request while the status is notDetermined traces the app's usage text and, in a prompt over the
 * app, sets the status from the profile's configured answer. A later request only reports the
 * stored status. The completion is delivered on another thread.
 */
#include "tracking/TrackingManager.h"

#include "tracking/TrackingProfile.h"

#include "foundation/Bundle.h"
#include "foundation/OtherThread.h"
#include "foundation/Process.h"

namespace tracking {

// Availability depends only on the system's major version: 14 or later.
bool TrackingManager::isAvailable() { return foundation::Process::current().profile().osMajor() >= 14; }

AuthorizationStatus TrackingManager::trackingAuthorizationStatus() {
    return foundation::Process::current().profile().part<TrackingProfile>().trackingAccess;
}

void TrackingManager::requestTrackingAuthorization(std::function<void(AuthorizationStatus)> completion) {
    auto& process = foundation::Process::current();
    process.runLoop().dispatchAsync([&process, completion = std::move(completion)] {
        // This is a reference, so the answer set inside the prompt is written back into the
        // system's profile.
        auto& profile = process.system().profile.part<TrackingProfile>();
        if (profile.trackingAccess == AuthorizationStatus::notDetermined) {
            // The prompt, with the app's reason, covers the app, which is not active while it is up.
            process.trace().emit("tracking-prompt", process.mainBundle().localizedInfoString("NSUserTrackingUsageDescription"));
            process.system().promptOver(process, [&] {
                profile.trackingAccess =
                    profile.trackingAuthorized ? AuthorizationStatus::authorized : AuthorizationStatus::denied;
                process.trace().emit("tracking", profile.trackingAuthorized ? "authorized" : "denied");
            });
        }
        // The status is read after promptOver returns. If the prompt block has run with
        // trackingAuthorized false, this is denied.
        const AuthorizationStatus status = profile.trackingAccess;
        if (completion) foundation::deliverOnOtherThread([&] { completion(status); });
    });
}

}  // namespace tracking
