#include "FlashController.h"
#include "Simulator.h"
#include "TempFolder.h"
#include "TestProcess.h"

#include "device/Device.h"
#include "foundation/UserDefaults.h"

#include <benchmark/benchmark.h>

#include <sstream>

// A cold launch on the virtual clock: a new process, the launch handler, the first screen loaded and
// shown, becoming active, and what the run loop has due at that instant.
static void launchToFirstScreen(benchmark::State& state, const char* startupMode) {
    TempFolder folder;
    device::Device device(folder.path / "device");
    device.trace().setKeepLines(false);
    torchlet::installDeliverables(device);
    device.writeSetting(torchlet::Simulator::kApp, "startup_mode", startupMode);
    for (auto _ : state) {
        device.launch(torchlet::Simulator::kApp);
        device.runUntilIdle();
    }
    state.SetItemsProcessed(state.iterations());
}
static void BM_ColdLaunchToLEDScreen(benchmark::State& state) { launchToFirstScreen(state, "simple-led"); }
static void BM_ColdLaunchToScreenLight(benchmark::State& state) { launchToFirstScreen(state, "simple"); }
BENCHMARK(BM_ColdLaunchToLEDScreen);
BENCHMARK(BM_ColdLaunchToScreenLight);

// Switching the torch on, with the two reads of the stored level that every lit strobe step makes.
static void BM_ToggleLEDFlashOn(benchmark::State& state) {
    TestProcess t;
    t.trace.setKeepLines(false);
    t.process.userDefaults().setFloat("LEDBrightnessLevel", 0.8f);
    FlashController flash;
    for (auto _ : state) flash.toggleLEDFlash(true);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToggleLEDFlashOn);

// A strobe's on/off pair, where the hardware changes (and is traced) at every call.
static void BM_ToggleLEDFlashOnOff(benchmark::State& state) {
    TestProcess t;
    t.trace.setKeepLines(false);
    t.process.userDefaults().setFloat("LEDBrightnessLevel", 0.8f);
    FlashController flash;
    for (auto _ : state) {
        flash.toggleLEDFlash(true);
        flash.toggleLEDFlash(false);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToggleLEDFlashOnOff);
