#include "av/CameraProfile.h"
#include "av/CaptureDevice.h"

#include "foundation/Bundle.h"
#include "foundation/OtherThread.h"
#include "foundation/Process.h"

namespace av {

AuthorizationStatus CaptureDevice::authorizationStatus(MediaType) {
    return foundation::Process::current().profile().part<CameraProfile>().cameraAccess;
}

void CaptureDevice::requestAccess(MediaType, AccessHandler handler) {
    auto& process = foundation::Process::current();
    process.runLoop().dispatchAsync([&process, handler = std::move(handler)]() mutable {
        // The answer is kept by the device, so a relaunched app finds it decided.
        auto& profile = process.system().profile.part<CameraProfile>();
        if (profile.cameraAccess == AuthorizationStatus::notDetermined) {
            // Only an undecided status puts the prompt, with the app's reason, in front of the person;
            // the app is not active while it is up.
            process.trace().emit("camera-prompt", process.mainBundle().localizedInfoString("NSCameraUsageDescription"));
            process.system().promptOver(process, [&] {
                profile.cameraAccess = profile.cameraAnswerGrant ? AuthorizationStatus::authorized : AuthorizationStatus::denied;
                process.trace().emit("camera-access", profile.cameraAnswerGrant ? "granted" : "denied");
            });
        }
        bool granted = profile.cameraAccess == AuthorizationStatus::authorized;
        foundation::deliverOnOtherThread([&handler, granted] { handler(granted); });
    });
}

}  // namespace av
