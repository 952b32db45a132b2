// The camera's device keys.
#include "Simulator.h"

#include "av/CameraProfile.h"

namespace torchlet {

void addAvCommands(Simulator& sim) {
    sim.addProfileKey("camera-lock", "camera-lock=ok|fail       fail: another app is using the camera",
        [](Simulator& s, const std::string& v) {
            if (v != "ok" && v != "fail") throw ScenarioError("camera-lock takes ok|fail, not '" + v + "'");
            s.device().profile().part<av::CameraProfile>().configurationLockFails = v == "fail";
        });
}

}  // namespace torchlet
