#include "av/CaptureDevice.h"

#include "foundation/Bundle.h"
#include "foundation/OtherThread.h"
#include "foundation/Process.h"

namespace av {

namespace {

using Access = foundation::DeviceProfile::Access;

AuthorizationStatus toStatus(Access access) {
    switch (access) {
        case Access::notDetermined: return AuthorizationStatus::notDetermined;
        case Access::restricted: return AuthorizationStatus::restricted;
        case Access::denied: return AuthorizationStatus::denied;
        case Access::authorized: return AuthorizationStatus::authorized;
    }
    return AuthorizationStatus::notDetermined;
}

// The reason the app gives in its property list, in the device's language where the app translates it.
std::string usageDescription() {
    const auto& bundle = foundation::Bundle::main();
    const foundation::Value* text = foundation::find(bundle.infoDictionary(), "NSCameraUsageDescription");
    const std::string reason = text && text->asString() ? *text->asString() : "";
    return bundle.localizedString("NSCameraUsageDescription", reason, "InfoPlist");
}

}  // namespace

AuthorizationStatus CaptureDevice::authorizationStatus(MediaType) {
    return toStatus(foundation::Process::current().profile().cameraAccess);
}

void CaptureDevice::requestAccess(MediaType, AccessHandler handler) {
    auto& process = foundation::Process::current();
    process.runLoop().dispatchAsync([&process, usage = usageDescription(), handler = std::move(handler)]() mutable {
        // The answer is kept by the device, so a relaunched app finds it decided.
        auto& profile = process.system().profile;
        if (profile.cameraAccess == Access::notDetermined) {
            // Only an undecided status puts the prompt, with the app's reason, in front of the person.
            process.trace().emit("camera-prompt", usage);
            profile.cameraAccess = profile.cameraAnswerGrant ? Access::authorized : Access::denied;
            process.trace().emit("camera-access", profile.cameraAnswerGrant ? "granted" : "denied");
        }
        bool granted = profile.cameraAccess == Access::authorized;
        foundation::deliverOnOtherThread([&handler, granted] { handler(granted); });
    });
}

}  // namespace av
