#include "Simulator.h"

#include "IntentsMain.h"
#include "main.h"

#ifndef TORCHLET_BUNDLE_ROOT
#error "the build names the folder holding the deliverables' bundles"
#endif

namespace torchlet {

void installDeliverables(device::Device& device) {
    const std::filesystem::path root = TORCHLET_BUNDLE_ROOT;
    device.install({Simulator::kApp, root / "Torchlet.bundle", app::main});
    device.install({"Torchlet_Intents", root / "Torchlet_Intents.bundle", torchlet_intents::main});
}

void addAllCommands(Simulator& sim) {
    addDeviceCommands(sim);
    addUiCommands(sim);
    addWidgetCommands(sim);
}

}  // namespace torchlet
