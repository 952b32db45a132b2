#include "TestProcess.h"

#include "foundation/Timer.h"
#include "foundation/Trace.h"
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

// One trace line as a strobe step makes it, and one log line with a symbol in it, written to a sink.
static void traceLines(benchmark::State& state, std::string_view kind, std::initializer_list<std::string_view> words) {
    foundation::VirtualClock clock;
    foundation::Trace trace(clock);
    trace.setKeepLines(false);
    std::size_t bytes = 0;
    trace.setSink([&](const std::string& line) { bytes += line.size(); });
    for (auto _ : state) trace.emit(kind, words);
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations());
}
static void BM_TraceStrobeLine(benchmark::State& state) { traceLines(state, "torch", {"on", "1.000"}); }
static void BM_TraceLogLine(benchmark::State& state) {
    traceLines(state, "log", {"⚙️ [NSUserDefaults] Setting object auto for key startup_mode"});
}
BENCHMARK(BM_TraceStrobeLine);
BENCHMARK(BM_TraceLogLine);
