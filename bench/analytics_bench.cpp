#include "TestProcess.h"

#include "services/Analytics.h"

#include <benchmark/benchmark.h>

// One analytics event: traced, encoded and appended to the event log file.
static void BM_AnalyticsEventAppend(benchmark::State& state) {
    TestProcess t;
    t.trace.setKeepLines(false);
    services::Analytics::bootstrap();
    const foundation::Dictionary parameters{{"item_name", "led-simple"}};
    for (auto _ : state) services::Analytics::logEvent("view_item", parameters);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnalyticsEventAppend);
