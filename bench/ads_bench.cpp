#include "LEDViewController.h"
#include "LoopbackServer.h"
#include "Simulator.h"
#include "TempFolder.h"

#include "device/Device.h"
#include "services/AdServicesProfile.h"
#include "services/RemoteConfig.h"
#include "ui/Application.h"
#include "ui/Window.h"

#include <benchmark/benchmark.h>

#include <fstream>

namespace {

// The app on the LED screen with the consent service answering at once and ads allowed from the start.
struct LEDScreenWithAds {
    TempFolder folder;
    device::Device device{folder.path / "device"};
    foundation::Process* app = nullptr;

    LEDScreenWithAds() {
        device.trace().setKeepLines(false);
        torchlet::installDeliverables(device);
        device.profile().part<services::AdServicesProfile>().consentCanRequestAds = true;
        app = &device.launch(torchlet::Simulator::kApp);
        device.runFor(foundation::seconds(1));
    }
    std::shared_ptr<LEDViewController> led() {
        return device.in(*app, [] {
            return std::dynamic_pointer_cast<LEDViewController>(ui::Application::shared().keyWindow()->rootViewController());
        });
    }
};

}  // namespace

// The consent step up to the banner's load request: with ads allowed, the first request loads within
// the call itself (the consent information answers at once).
static void BM_ConsentStepToBannerLoad(benchmark::State& state) {
    LEDScreenWithAds phone;
    auto led = phone.led();
    foundation::Process::Scope scope(*phone.app);
    for (auto _ : state) {
        led->requestAdMobGDPRConsent();
        state.PauseTiming();
        phone.app->runLoop().runUntilIdle();  // the update's and the form's callbacks, not measured here
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConsentStepToBannerLoad);

// The whole step: the update request, its callback, the form step and the second load.
static void BM_ConsentStepWithCallbacks(benchmark::State& state) {
    LEDScreenWithAds phone;
    auto led = phone.led();
    foundation::Process::Scope scope(*phone.app);
    for (auto _ : state) {
        led->requestAdMobGDPRConsent();
        phone.app->runLoop().runUntilIdle();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConsentStepWithCallbacks);

// A remote-configuration fetch from a loopback server, activated: wall time, the worker thread and
// the HTTP exchange included (the virtual latency costs no wall time).
static void BM_RemoteConfigFetchFromLoopback(benchmark::State& state) {
    TempFolder served;
    std::ofstream(served.path / "config.json")
        << R"({"ad_network": "Glintcast", "ad_network_url": "http://127.0.0.1/b", "ad_app_id": "1"})";
    LoopbackServer server(served.path);
    TempFolder folder;
    device::Device device(folder.path / "device");
    device.trace().setKeepLines(false);
    device.profile().part<services::AdServicesProfile>().remoteConfigURL = server.url("/config.json");
    // A program starts only with its property list; an empty one will do.
    const auto bundle = folder.write("Fetcher.bundle/Info.plist", "<plist><dict></dict></plist>").parent_path();
    device.install({"Fetcher", bundle, nullptr});
    auto& process = device.launch("Fetcher");
    foundation::Process::Scope scope(process);
    auto config = services::RemoteConfig::remoteConfig();
    for (auto _ : state) {
        bool ok = false;
        config->fetchWithExpirationDuration(0, [&](services::RemoteConfigFetchStatus status, auto) {
            ok = status == services::RemoteConfigFetchStatus::success;
            config->activateWithCompletion();
        });
        process.runLoop().runFor(foundation::seconds(0.3));
        if (!ok) state.SkipWithError("the fetch failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RemoteConfigFetchFromLoopback)->UseRealTime()->Unit(benchmark::kMicrosecond);
