#include "Simulator.h"
#include "TempFolder.h"

#include "device/Device.h"
#include "foundation/Time.h"

#include <benchmark/benchmark.h>

#include <sstream>

// `intent OpenAppIntent mode=colorchanginglamp` from the LED screen until the lamp has started: the
// request, perform on the main loop, the link out through the system and back into the routing, the
// screen light brought forward and the mode start. The way back to the LED screen is not timed.
// With the LED screen as root, the segue builds a new screen light from its interface files; with the
// LED screen presented over a root screen light, the routing only dismisses it.
static void openAppIntentToLamp(benchmark::State& state, const char* startupMode) {
    TempFolder folder;
    device::Device device(folder.path / "device");
    device.trace().setKeepLines(false);
    torchlet::installDeliverables(device);
    std::ostringstream errors;
    torchlet::Simulator sim(device, errors);
    torchlet::addAllCommands(sim);
    device.writeSetting(torchlet::Simulator::kApp, "startup_mode", startupMode);
    device.launch(torchlet::Simulator::kApp);
    device.openLink("torchlet://simple-led");
    device.runFor(foundation::seconds(1));
    for (auto _ : state) {
        sim.play("intent OpenAppIntent mode=colorchanginglamp");
        state.PauseTiming();
        device.openLink("torchlet://simple-led");
        device.runFor(foundation::seconds(1));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
static void BM_OpenAppIntentToLampFromRootLEDScreen(benchmark::State& state) { openAppIntentToLamp(state, "simple-led"); }
static void BM_OpenAppIntentToLampFromLEDOverScreenLight(benchmark::State& state) { openAppIntentToLamp(state, "simple"); }
BENCHMARK(BM_OpenAppIntentToLampFromRootLEDScreen);
BENCHMARK(BM_OpenAppIntentToLampFromLEDOverScreenLight);
