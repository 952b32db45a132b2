#include "Simulator.h"

#ifndef TORCHLET_BUNDLE_ROOT
#error "the build names the folder holding the deliverables' bundles"
#endif

namespace torchlet {

void installDeliverables(device::Device& device) {
    const std::filesystem::path root = TORCHLET_BUNDLE_ROOT;
    device.install({Simulator::kApp, root / "Torchlet.bundle", nullptr});
}

void addAllCommands(Simulator& sim) {
    addDeviceCommands(sim);
    addUiCommands(sim);
}

}  // namespace torchlet
