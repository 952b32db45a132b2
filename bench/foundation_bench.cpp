#include "TestProcess.h"

#include "foundation/Timer.h"
#include "foundation/UserDefaults.h"

#include <benchmark/benchmark.h>

// A settings-store float read, as every lit strobe step does.
static void BM_UserDefaultsFloatRead(benchmark::State& state) {
    TestProcess t;
    auto& defaults = t.process.userDefaults();
    defaults.registerDefaults({{"LEDBrightnessLevel", foundation::Value(1.0f)}});
    defaults.setFloat("LEDStrobeSpeed", 5.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(defaults.floatForKey("LEDStrobeSpeed"));
        benchmark::DoNotOptimize(defaults.floatForKey("LEDBrightnessLevel"));
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_UserDefaultsFloatRead);

// One repeating-timer fire through the run loop on the virtual clock.
static void BM_TimerFire(benchmark::State& state) {
    TestProcess t;
    t.trace.setKeepLines(false);
    auto& loop = t.process.runLoop();
    std::int64_t fires = 0;
    auto timer = foundation::Timer::scheduled(foundation::seconds(0.02), true, [&](foundation::Timer&) { ++fires; });
    for (auto _ : state) loop.runFor(foundation::seconds(0.02));
    benchmark::DoNotOptimize(fires);
    state.SetItemsProcessed(fires);
}
BENCHMARK(BM_TimerFire);
