#include "TempFolder.h"
#include "TestProcess.h"

#include "Torchlet_Widget.h"
#include "WidgetExtensionMain.h"

#include "IntentTypes/ConfigurationIntent.h"

#include "widgets/AssetCatalog.h"
#include "widgets/Environment.h"
#include "widgets/WidgetCanvas.h"

#include <benchmark/benchmark.h>

namespace {

const std::filesystem::path kWidgetBundle = std::filesystem::path(TORCHLET_BUNDLE_ROOT) / "Torchlet_Widget_Extension.bundle";

// The widget extension's process, started, and the widget's configuration as the framework holds it.
struct Extension {
    TestProcess process{kWidgetBundle};
    widgets::IntentConfiguration configuration = start();
    std::shared_ptr<intents::Intent> intent = mediumConfiguration();
    const widgets::TimelineProviderContext context{widgets::WidgetFamily::systemMedium, {364, 170}, false};
    const widgets::EnvironmentValues environment{widgets::WidgetFamily::systemMedium, widgets::ColorScheme::dark};

    static widgets::IntentConfiguration start() {
        char name[] = "Torchlet_Widget_Extension";
        char* argv[] = {name, nullptr};
        torchlet_widget_extension::main(1, argv);
        auto body = torchlet_widget_extension::Torchlet_Widget().body();
        return std::get<widgets::IntentConfiguration>(body);
    }
    static std::shared_ptr<intents::Intent> mediumConfiguration() {
        auto c = std::make_shared<shared::ConfigurationIntent>();
        c->setBackgroundColor(shared::BackgroundColors::gradientPurple);
        c->setLaunchModes(shared::ConfigurationIntent::LaunchModes{
            std::make_shared<shared::LaunchMode>("12", "LED SOS", std::nullopt),
            std::make_shared<shared::LaunchMode>("3", "Color-changing Lamp", std::nullopt),
            std::make_shared<shared::LaunchMode>("5", "Stroboscope", std::nullopt)});
        return c;
    }
    // What the host does for one widget: the timeline, then the entry view's content in the widget's environment.
    widgets::View content() {
        auto timeline = configuration.timeline(intent, context);
        const widgets::EnvironmentScope scope(environment);
        return configuration.content(timeline->entries.front());
    }
};

}  // namespace

// A timeline request, the entry view made from its entry (launch modes resolved) and its content built.
static void BM_MediumTimelineAndContent(benchmark::State& state) {
    Extension extension;
    extension.content();
    for (auto _ : state) benchmark::DoNotOptimize(extension.content());
}
BENCHMARK(BM_MediumTimelineAndContent);

// The medium widget laid out and drawn at scale 3 (its texts already set once in the process).
static void BM_MediumRenderAtScale3(benchmark::State& state) {
    Extension extension;
    const auto view = extension.content();
    const auto& catalog = widgets::AssetCatalog::main();
    auto draw = [&] {
        return widgets::drawWidget(widgets::layOutWidget(view, widgets::WidgetFamily::systemMedium, catalog),
                                   widgets::Appearance::dark, 3, catalog);
    };
    draw();
    for (auto _ : state) benchmark::DoNotOptimize(draw());
}
BENCHMARK(BM_MediumRenderAtScale3)->Unit(benchmark::kMillisecond);

// The same written to a PNG file, as `widget render` does.
static void BM_MediumRenderAtScale3IntoPNG(benchmark::State& state) {
    Extension extension;
    TempFolder folder;
    const auto view = extension.content();
    const auto& catalog = widgets::AssetCatalog::main();
    for (auto _ : state) {
        auto bitmap = widgets::drawWidget(widgets::layOutWidget(view, widgets::WidgetFamily::systemMedium, catalog),
                                          widgets::Appearance::dark, 3, catalog);
        benchmark::DoNotOptimize(bitmap.writePNG(folder.path / "w.png"));
    }
}
BENCHMARK(BM_MediumRenderAtScale3IntoPNG)->Unit(benchmark::kMillisecond);
