#pragma once
#include "Simulator.h"
#include "TempFolder.h"

#include "device/Device.h"

#include "foundation/UserDefaults.h"
#include "foundation/Value.h"

#include <filesystem>
#include <functional>
#include <optional>

// A process on the app's bundle in which none of the app's start-up has run, current for the test's
// length: for trying one controller on its own, with the defaults the start-up would register.
class BareAppProcess {
public:
    // `editBundle` may change a copy of the app's bundle before the process starts on it.
    explicit BareAppProcess(const std::function<void(const std::filesystem::path&)>& editBundle = {}) {
        torchlet::installDeliverables(device);
        auto bundle = device.deliverable(torchlet::Simulator::kApp)->bundle;
        if (editBundle) {
            const auto copy = folder.path / "Torchlet.bundle";
            std::filesystem::copy(bundle, copy, std::filesystem::copy_options::recursive);
            editBundle(copy);
            bundle = copy;
        }
        device.install({"BareTorchlet", bundle, nullptr});
        process = &device.launch("BareTorchlet");
        scope.emplace(*process);
    }

    // The screen light's float defaults, registered in single precision as the start-up does.
    static void registerScreenLightDefaults() {
        foundation::UserDefaults::standard().registerDefaults({
            {"colorMode-HueValue", foundation::Value(0.555f)},
            {"colorMode-SaturationValue", foundation::Value(1.0f)},
            {"colorMode-BrightnessValue", foundation::Value(1.0f)},
            {"colorChangingMode-Color1Value", foundation::Value(0.2f)},
            {"colorChangingMode-Color2Value", foundation::Value(0.5f)},
            {"colorChangingMode-Color3Value", foundation::Value(0.9f)},
            {"colorChangingMode-SaturationValue", foundation::Value(1.0f)},
            {"stroboscopeMode-SpeedValue", foundation::Value(0.1f)},
        });
    }

    TempFolder folder;
    device::Device device{folder.path / "device"};
    foundation::Process* process = nullptr;
    std::optional<foundation::Process::Scope> scope;
};
