// The camera stand-in's device keys: which camera, its flash and torch, the person's answers, and
// whether another app holds the camera.
#include "Simulator.h"

#include "av/CameraProfile.h"

namespace torchlet {

namespace {

// The camera part of the simulated device's profile, read and written by every camera key and by
// the check below.
av::CameraProfile& camera(Simulator& sim) { return sim.device().profile().part<av::CameraProfile>(); }

}  // namespace

// Registers the camera keys and one check that runs over the whole line, so keys only store values
// and the check judges the combination.
void addAvCommands(Simulator& sim) {
    using Camera = av::CameraProfile::Camera;
    using Status = av::AuthorizationStatus;
    sim.addProfileKey("camera", "camera=torch|no-torch|none", [](Simulator& s, const std::string& v) {
        // Only the three listed words are accepted; any other text is refused by parseChoice.
        camera(s).camera =
            parseChoice<Camera>("camera", v, {{"torch", Camera::torch}, {"no-torch", Camera::noTorch}, {"none", Camera::none}});
    });
    sim.addProfileKey("flash", "flash=yes|no              unset: a camera with a torch has one, others none",
                      [](Simulator& s, const std::string& v) { camera(s).flash = parseBool(v, "flash"); });
    sim.addProfileKey("camera-access",
                      "camera-access=not-determined|authorized|denied|restricted   a change ends the running app",
                      [](Simulator& s, const std::string& v) {
                          camera(s).cameraAccess = parseChoice<Status>("camera-access", v,
                                                                       {{"not-determined", Status::notDetermined},
                                                                        {"authorized", Status::authorized},
                                                                        {"denied", Status::denied},
                                                                        {"restricted", Status::restricted}});
                      });
    sim.addProfileKey("camera-answer", "camera-answer=grant|deny  what the camera prompt answers",
                      [](Simulator& s, const std::string& v) {
                          // "grant" stores true, "deny" false.
                          camera(s).cameraAnswerGrant = parseChoice<bool>("camera-answer", v, {{"grant", true}, {"deny", false}});
                      });
    sim.addProfileKey(
        "camera-lock", "camera-lock=ok|fail       fail: another app is using the camera", [](Simulator& s, const std::string& v) {
            // The choice is negated, so "fail" sets configurationLockFails to true and "ok" sets
            // it to false.
            camera(s).configurationLockFails = !parseChoice<bool>("camera-lock", v, {{"ok", true}, {"fail", false}});
        });
    sim.addProfileKey("torch-max", "torch-max=LEVEL           the highest torch level, (0, 1]",
                      [](Simulator& s, const std::string& v) {
                          double level = parseNumber(v, "torch-max");
                          // Zero is refused and 1 is accepted; a level such as 0.6 is stored as a
                          // float.
                          if (level <= 0 || level > 1) throw ScenarioError("torch-max takes a level in (0, 1]");
                          camera(s).maxTorchLevel = static_cast<float>(level);
                      });
    // Checked once the whole line is taken, so that the keys may come in any order; a refused line
    // leaves the camera as it was.
    sim.addProfileCheck([](Simulator& s) -> std::function<void()> {
        // `before` is a copy of the camera profile taken when the outer function runs; the
        // returned function compares against it.
        return [&s, before = camera(s)] {
            if (auto why = camera(s).impossibleCombination()) {
                // The copy is put back before throwing, which is how a refused line leaves the
                // camera unchanged.
                camera(s) = before;
                throw ScenarioError("no phone is built so: " + *why);
            }
            // Only a changed access status calls accessChanged; setting the same status again does
            // not.
            if (camera(s).cameraAccess != before.cameraAccess) s.device().accessChanged();
        };
    });
}

}  // namespace torchlet
