#include "Simulator.h"
#include "TempFolder.h"
#include "TestProcess.h"

#include "IntentHandler.h"
#include "IntentTypes/ConfigurationIntent.h"
#include "IntentTypes/IntentTypes.h"
#include "IntentsMain.h"

#include "intents/Archive.h"
#include "intents/Extension.h"
#include "intents/Runtime.h"

#include "device/Device.h"
#include "device/WidgetHost.h"

#include <benchmark/benchmark.h>

namespace {

const std::filesystem::path kIntentsBundle = std::filesystem::path(TORCHLET_BUNDLE_ROOT) / "Torchlet_Intents.bundle";

void startExtension() {
    char name[] = "Torchlet_Intents";
    char* argv[] = {name, nullptr};
    torchlet_intents::main(1, argv);
}

std::shared_ptr<intents::ObjectCollection> requestOptions(torchlet_intents::IntentHandler& handler,
                                                          const shared::ConfigurationIntent& configuration) {
    std::shared_ptr<intents::ObjectCollection> answer;
    handler.provideLaunchModesOptionsCollection(configuration, [&](auto collection, auto) { answer = std::move(collection); });
    return answer;
}

torchlet_intents::IntentHandler& principal() {
    return dynamic_cast<torchlet_intents::IntentHandler&>(*intents::principalObject());
}

}  // namespace

// The editor asks again in a process whose table is built: ten launch modes, two section titles.
static void BM_OptionsRequestAfterTheFirst(benchmark::State& state) {
    TestProcess t(kIntentsBundle);
    startExtension();
    auto& handler = principal();
    shared::ConfigurationIntent configuration;
    requestOptions(handler, configuration);
    for (auto _ : state) benchmark::DoNotOptimize(requestOptions(handler, configuration));
}
BENCHMARK(BM_OptionsRequestAfterTheFirst);

// The first request of a fresh extension process: it reads the string table and looks up the ten names.
static void BM_OptionsRequestFirstInAProcess(benchmark::State& state) {
    TestProcess t(kIntentsBundle);
    shared::ConfigurationIntent configuration;
    for (auto _ : state) {
        state.PauseTiming();
        auto process = std::make_unique<foundation::Process>(t.system, kIntentsBundle);
        std::optional<foundation::Process::Scope> scope(std::in_place, *process);
        startExtension();
        auto& handler = principal();
        state.ResumeTiming();
        benchmark::DoNotOptimize(requestOptions(handler, configuration));
        state.PauseTiming();
        scope.reset();
        process.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OptionsRequestFirstInAProcess);

namespace {

shared::ConfigurationIntent threeModeConfiguration() {
    shared::ConfigurationIntent configuration;
    configuration.setBackgroundColor(shared::BackgroundColors::gradientBlue);
    configuration.setSimpleLook(std::make_shared<const foundation::Value>(true));
    configuration.setLaunchModes(shared::ConfigurationIntent::LaunchModes{
        std::make_shared<shared::LaunchMode>("12", "LED SOS", std::nullopt, intents::Image::imageNamed("sosModeIcon")),
        std::make_shared<shared::LaunchMode>("3", "Color-changing Lamp", std::nullopt,
                                             intents::Image::imageNamed("colorChangingModeIcon")),
        std::make_shared<shared::LaunchMode>("5", "Stroboscope", std::nullopt, intents::Image::imageNamed("strobeModeIcon")),
    });
    return configuration;
}

}  // namespace

// What the system does with a placed widget's configuration: archive it to the bytes it stores and read it back.
static void BM_ConfigurationArchiveRoundTrip(benchmark::State& state) {
    TestProcess t;
    shared::registerIntentTypes(intents::Runtime::current());
    auto configuration = threeModeConfiguration();
    for (auto _ : state) {
        auto data = intents::archivedData(configuration);
        benchmark::DoNotOptimize(intents::unarchiveAs<shared::ConfigurationIntent>(data));
    }
}
BENCHMARK(BM_ConfigurationArchiveRoundTrip);

// The same without the bytes: the archive as a property-list value (the rest is the property-list library).
static void BM_ConfigurationArchiveValueRoundTrip(benchmark::State& state) {
    TestProcess t;
    shared::registerIntentTypes(intents::Runtime::current());
    auto configuration = threeModeConfiguration();
    for (auto _ : state) benchmark::DoNotOptimize(intents::unarchive(intents::archive(configuration)));
}
BENCHMARK(BM_ConfigurationArchiveValueRoundTrip);

namespace {

// Places `count` widgets as `widget add medium` does, each stored with the list at once; the figure to
// compare is its instructions (callgrind --toggle-collect='*placeWidgets*').
[[gnu::noinline]] void placeWidgets(device::Device& device, int count) {
    for (int i = 0; i < count; ++i) {
        for (const auto& item : device.widgets().gallery()) {
            if (item.type != device::WidgetHost::GalleryItem::Type::widget) continue;
            device.widgets().add(device::WidgetHost::Family::systemMedium, {item.kind, item.intentClass});
            break;
        }
    }
}

}  // namespace

// Placing 30 and 300 widgets on a fresh device: each placing stores the list, so the list's length must not
// show in what one placing costs.
static void BM_WidgetPlacing(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TempFolder folder;
        auto device = std::make_unique<device::Device>(folder.path);
        device->trace().setKeepLines(false);
        torchlet::installDeliverables(*device);
        state.ResumeTiming();
        placeWidgets(*device, static_cast<int>(state.range(0)));
        state.PauseTiming();
        device.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WidgetPlacing)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);
