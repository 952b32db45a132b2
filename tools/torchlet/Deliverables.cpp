#include "Simulator.h"

#include "main.h"

#ifndef TORCHLET_BUNDLE_ROOT
#error "the build names the folder holding the deliverables' bundles"
#endif

namespace torchlet {

void installDeliverables(device::Device& device) {
    const std::filesystem::path root = TORCHLET_BUNDLE_ROOT;
    device.install({Simulator::kApp, root / "Torchlet.bundle", app::main});
}

void addAllCommands(Simulator& sim) {
    addDeviceCommands(sim);
    addUiCommands(sim);
    addCameraCommands(sim);
    addTrackingCommands(sim);
    addStoreCommands(sim);
}

}  // namespace torchlet
