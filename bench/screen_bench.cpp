#include "Simulator.h"
#include "TempFolder.h"

#include "device/Device.h"
#include "foundation/Time.h"

#include <benchmark/benchmark.h>

// One whole cycle of a running screen-light mode on the virtual clock: timer ticks, fades and their
// completions, the settings-store reads and the light trace. The counter is CPU time per simulated second.
static void runScreenLightCycles(benchmark::State& state, const char* startupMode, double cycleSeconds) {
    TempFolder folder;
    device::Device device(folder.path / "device");
    device.trace().setKeepLines(false);
    torchlet::installDeliverables(device);
    device.writeSetting(torchlet::Simulator::kApp, "startup_mode", startupMode);
    device.launch(torchlet::Simulator::kApp);
    device.runFor(foundation::seconds(1));
    for (auto _ : state) device.runFor(foundation::seconds(cycleSeconds));
    state.counters["cpu_per_sim_second"] = benchmark::Counter(static_cast<double>(state.iterations()) * cycleSeconds,
                                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
static void BM_ScreenColorChangingCycle(benchmark::State& state) { runScreenLightCycles(state, "colorchanging", 6.0); }
static void BM_ScreenSOSCycle(benchmark::State& state) { runScreenLightCycles(state, "sos", 8.1); }
BENCHMARK(BM_ScreenColorChangingCycle);
BENCHMARK(BM_ScreenSOSCycle);

// The screen stroboscope at 0.02 s, each iteration `seconds` of it: the run loop fires the timer, the
// step flips the light between black and white, and the screen shows the new colour (traced).
static void runScreenStrobe(benchmark::State& state, double seconds) {
    TempFolder folder;
    device::Device device(folder.path / "device");
    device.trace().setKeepLines(false);
    torchlet::installDeliverables(device);
    const std::string app = torchlet::Simulator::kApp;
    device.writeSetting(app, "startup_mode", "stroboscope");
    device.writeSetting(app, "stroboscopeMode-SpeedValue", 0.02f);
    device.launch(app);
    device.runFor(foundation::seconds(1));
    for (auto _ : state) device.runFor(foundation::seconds(seconds));
    state.SetItemsProcessed(state.iterations());
}
// One step: the screen's own cost per flash.
static void BM_ScreenStrobeStep(benchmark::State& state) { runScreenStrobe(state, 0.02); }
BENCHMARK(BM_ScreenStrobeStep);
// A simulated second: fifty steps and whatever else the second holds.
static void BM_ScreenStrobeSimulatedSecond(benchmark::State& state) { runScreenStrobe(state, 1); }
BENCHMARK(BM_ScreenStrobeSimulatedSecond);
