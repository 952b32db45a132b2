/*
 * Installs the three deliverables (the app, its intents bundle and the widget extension) on a
 * simulated device from bundles under TORCHLET_BUNDLE_ROOT, each with its entry point and the
 * intents it registers, and adds every command group to a simulator. The preprocessor check stops
 * compilation when the build does not define that folder.
 */
#include "Simulator.h"

#include "AppClasses.h"
#include "IntentsMain.h"
#include "SimpleOpenIntent.h"
#include "WidgetExtensionMain.h"
#include "main.h"

#ifndef TORCHLET_BUNDLE_ROOT
#error "the build names the folder holding the deliverables' bundles"
#endif

namespace torchlet {

void installDeliverables(device::Device& device) {
    const std::filesystem::path root = TORCHLET_BUNDLE_ROOT;
    // The app registers its intents through registerAppIntents; the intents bundle passes an empty
    // registration.
    device.install({Simulator::kApp, root / "Torchlet.bundle", app::main, registerAppIntents});
    device.install({"Torchlet_Intents", root / "Torchlet_Intents.bundle", torchlet_intents::main, {}});
    // The widget extension declares the intent its control runs.
    device.install({Simulator::kWidgetExtension, root / "Torchlet_Widget_Extension.bundle", torchlet_widget_extension::main,
                    [](appintents::Registry& registry) { SimpleOpenIntent::registerIntent(registry); }});
}

// Each call adds one group's commands and keys to `sim`.
void addAllCommands(Simulator& sim) {
    addDeviceCommands(sim);
    addUiCommands(sim);
    addAvCommands(sim);
    addTrackingCommands(sim);
    addStoreCommands(sim);
    addAdCommands(sim);
    addIntentCommands(sim);
    addWidgetCommands(sim);
}

}  // namespace torchlet
