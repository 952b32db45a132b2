// The store stand-in's profile key: whether a review may be requested.
#include "Simulator.h"

#include "store/StoreProfile.h"

namespace torchlet {

void addStoreCommands(Simulator& sim) {
    sim.addProfileKey("review", "review=on|off             whether a store review may be requested",
                      [](Simulator& s, const std::string& v) {
                          s.device().profile().part<store::StoreProfile>().reviewAvailable = parseBool(v, "review");
                      });
}

}  // namespace torchlet
