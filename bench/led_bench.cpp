#include "LEDViewController.h"
#include "Simulator.h"
#include "TempFolder.h"

#include "av/CameraProfile.h"
#include "device/Device.h"
#include "foundation/Process.h"
#include "ui/Application.h"
#include "ui/Window.h"

#include <benchmark/benchmark.h>

#include <memory>

// One step of the fastest LED strobe (0.02 s) on the virtual clock: the run loop fires the timer, the
// step inverts the light, and a lit step reads the torch level from the settings store for the torch.
static void BM_LEDStrobeStep(benchmark::State& state) {
    TempFolder folder;
    device::Device device(folder.path / "device");
    device.trace().setKeepLines(false);
    device.profile().part<av::CameraProfile>().cameraAccess = av::AuthorizationStatus::authorized;
    torchlet::installDeliverables(device);
    const std::string app = torchlet::Simulator::kApp;
    device.writeSetting(app, "startup_mode", "stroboscope-led");
    device.writeSetting(app, "showSeizureWarning-LED", false);
    device.writeSetting(app, "start_with_lights_on", false);
    device.writeSetting(app, "LEDStrobeSpeed", 1.0f);
    auto& process = device.launch(app);
    device.runUntilIdle();

    std::shared_ptr<LEDViewController> led;
    device.in(process, [&] {
        if (ui::Window* window = ui::Application::shared().keyWindow())
            led = std::dynamic_pointer_cast<LEDViewController>(window->rootViewController());
        if (led) led->releasePowerButton(nullptr);
    });
    if (!led || !led->strobeLEDTimer) {
        state.SkipWithError("the LED strobe did not start");
        return;
    }
    for (auto _ : state) device.runFor(foundation::seconds(0.02));
    state.SetItemsProcessed(state.iterations());
    device.in(process, [&] { led->killAllLight(); });
}
BENCHMARK(BM_LEDStrobeStep);
