/*
 * Builds a thousand-line scenario once, then plays it end to end each iteration in a fresh
 * simulator on a new device, timing only the run.
 */
#include "Simulator.h"
#include "TempFolder.h"

#include "device/Device.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

// A thousand scenario lines of everyday use: mode changes on both screens, links, time passing.
std::string thousandLineScenario() {
    // One round of eleven lines, repeated until the scenario is full.
    const char* round[] = {
        "tap selectSOSModeButton",
        "tap powerButton",
        "wait 2",
        "tap selectStrobeModeButton",
        "tap powerButton",
        "wait 0.5",
        "tap powerButton",
        "open torchlet://colorchanginglamp",
        "wait 6",
        "open torchlet://sos-led",
        "wait 1",
    };
    std::string text =
        "device camera=torch camera-access=authorized\n"
        "settings startup_mode=simple-led showSeizureWarning-LED=false start_with_lights_on=false\n"
        "launch\n";
    int lines = 3;
    while (lines < 1000) {
        for (const char* line : round) {
            // The test uses the count before it is raised, so round lines are added only while 3
            // to 999 lines exist: 997 lines, which is ninety full rounds and seven more.
            if (lines++ == 1000) break;
            text += line;
            text += '\n';
        }
    }
    return text;
}

}  // namespace

// Playing a long scenario end to end: parsing, the app's work and the trace (kept, not printed).
static void BM_ThousandLineScenario(benchmark::State& state) {
    const std::string scenario = thousandLineScenario();
    for (auto _ : state) {
        // Setting up the folder, device and simulator stays out of the timing.
        state.PauseTiming();
        TempFolder folder;
        device::Device device(folder.path / "device");
        torchlet::installDeliverables(device);
        std::ostringstream errors;
        torchlet::Simulator sim(device, errors);
        torchlet::addAllCommands(sim);
        std::istringstream in(scenario);
        state.ResumeTiming();
        // A nonzero return skips the benchmark, reporting the simulator's error output.
        if (sim.run(in, "bench") != 0) state.SkipWithError(errors.str().c_str());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandLineScenario)->Unit(benchmark::kMillisecond);
