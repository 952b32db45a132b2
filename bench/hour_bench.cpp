#include "AppHarness.h"
#include "HeapPeak.h"
#include "Simulator.h"
#include "TempFolder.h"

#include "device/Device.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

// The screen stroboscope at its fastest left on for an hour of virtual time. The counters are the most
// the heap grew over the first ten minutes and over the whole hour: a flat run holds no more after the
// hour than after ten minutes.
void strobeHour(benchmark::State& state, torchlet::Simulator& sim, device::Device& device) {
    device.writeSetting(torchlet::Simulator::kApp, "startup_mode", "stroboscope");
    device.writeSetting(torchlet::Simulator::kApp, "stroboscopeMode-SpeedValue", 0.02f);
    std::size_t tenMinutes = 0, hour = 0;
    for (auto _ : state) {
        sim.play("launch");
        sim.play("wait 1");
        heap::resetPeak();
        sim.play("wait 600");
        tenMinutes = heap::peakGrowth();
        sim.play("wait 3000");
        hour = heap::peakGrowth();
        state.PauseTiming();
        sim.play("quit");
        state.ResumeTiming();
    }
    state.counters["peak_heap_MB_10min"] = static_cast<double>(tenMinutes) / (1 << 20);
    state.counters["peak_heap_MB_hour"] = static_cast<double>(hour) / (1 << 20);
}

}  // namespace

// As the simulator runs it: every trace line written out (here, to nowhere), none kept.
static void BM_ScreenStrobeHourInSimulator(benchmark::State& state) {
    TempFolder folder;
    device::Device device(folder.path / "device");
    torchlet::installDeliverables(device);
    device.trace().setKeepLines(false);
    long lines = 0;
    device.trace().setSink([&](const std::string&) { ++lines; });
    std::ostringstream errors;
    torchlet::Simulator sim(device, errors);
    torchlet::addAllCommands(sim);
    strobeHour(state, sim, device);
    benchmark::DoNotOptimize(lines);
}
BENCHMARK(BM_ScreenStrobeHourInSimulator)->Iterations(1)->Unit(benchmark::kMillisecond);

// As the app's tests run it: the trace kept for inspection.
static void BM_ScreenStrobeHourInTestHarness(benchmark::State& state) {
    AppHarness harness;
    strobeHour(state, harness.sim, harness.device);
}
BENCHMARK(BM_ScreenStrobeHourInTestHarness)->Iterations(1)->Unit(benchmark::kMillisecond);
