// The tracking stand-in's profile key: what the person answers to the tracking prompt.
#include "Simulator.h"

#include "tracking/TrackingProfile.h"

namespace torchlet {

void addTrackingCommands(Simulator& sim) {
    sim.addProfileKey("tracking-answer", "tracking-answer=authorized|denied", [](Simulator& s, const std::string& v) {
        s.device().profile().part<tracking::TrackingProfile>().trackingAuthorized =
            parseChoice<bool>("tracking-answer", v, {{"authorized", true}, {"denied", false}});
    });
}

}  // namespace torchlet
