#include "EventsCommand.h"
#include "HeapPeak.h"
#include "Simulator.h"
#include "TempFolder.h"

#include "device/Device.h"
#include "foundation/PropertyList.h"
#include "services/Analytics.h"
#include "services/EventFrameCodec.h"
#include "services/EventRecordCodec.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <ostream>
#include <stdexcept>
#include <streambuf>

namespace {

// A device folder made once per name and kept for the whole run.
template <class Make>
const std::filesystem::path& deviceFolder(const std::string& name, const Make& make) {
    static TempFolder root;
    static std::map<std::string, std::filesystem::path> made;
    auto& dir = made[name];
    if (dir.empty()) {
        dir = root.path / name;
        make(dir);
    }
    return dir;
}

// A device whose event log holds `megabytes` of the app's usual records.
const std::filesystem::path& deviceWithEventLog(int megabytes) {
    return deviceFolder("log-" + std::to_string(megabytes), [&](const std::filesystem::path& dir) {
        auto log = services::Analytics::eventLogPath(dir);
        std::filesystem::create_directories(log.parent_path());
        std::ofstream out(log, std::ios::binary);
        out << services::EventFrameCodec::kHeader;
        std::vector<std::uint8_t> record, chunk;
        const std::uintmax_t target = static_cast<std::uintmax_t>(megabytes) << 20;
        std::uintmax_t written = 0;
        for (foundation::Nanos t = 0; written < target; t += 1'000'000) {
            chunk.clear();
            for (int i = 0; i < 1000; ++i) {
                record.clear();
                services::EventRecordCodec::append(t + i, "view_item", {{"item_name", "screen-color-changing"}}, record);
                services::EventFrameCodec::append(record, chunk);
            }
            out.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
            written += chunk.size();
        }
    });
}

// A device whose settings store holds `keys` floats, as a store that grew over years would.
const std::filesystem::path& deviceWithStore(int keys) {
    return deviceFolder("store-" + std::to_string(keys), [&](const std::filesystem::path& dir) {
        foundation::Dictionary store;
        for (int i = 0; i < keys; ++i) store.emplace("key-" + std::to_string(i), foundation::Value(i * 0.5f));
        store.emplace("startup_mode", foundation::Value("simple-led"));
        if (!foundation::writePropertyList(dir / "Library" / "Preferences" / "com.quorvane.torchlethd.plist",
                                           foundation::Value(store), foundation::PlistFormat::binary))
            throw std::runtime_error("the settings store could not be written");
    });
}

void coldLaunches(benchmark::State& state, const std::filesystem::path& dir) {
    device::Device device(dir);
    device.trace().setKeepLines(false);
    torchlet::installDeliverables(device);
    std::size_t peak = 0;
    for (auto _ : state) {
        heap::resetPeak();
        device.launch(torchlet::Simulator::kApp);
        device.runUntilIdle();
        peak = std::max(peak, heap::peakGrowth());
        state.PauseTiming();
        device.quit(torchlet::Simulator::kApp);
        state.ResumeTiming();
    }
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / (1 << 20);
}

struct NullBuffer : std::streambuf {
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

// A cold launch to the LED screen with an event log of 0, 10 and 100 MB: the log's size must not show.
static void BM_ColdLaunchWithEventLog(benchmark::State& state) {
    coldLaunches(state, deviceWithEventLog(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ColdLaunchWithEventLog)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// A cold launch whose settings store holds that many keys; it is read, counted up and written once.
static void BM_ColdLaunchWithStoreKeys(benchmark::State& state) {
    coldLaunches(state, deviceWithStore(static_cast<int>(state.range(0))));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ColdLaunchWithStoreKeys)->Arg(10'000)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond);

// `torchlet events` over a 10 and a 100 MB log, printing to nowhere.
static void BM_EventsCommand(benchmark::State& state) {
    const auto& dir = deviceWithEventLog(static_cast<int>(state.range(0)));
    NullBuffer nothing;
    std::ostream out(&nothing);
    std::size_t peak = 0;
    for (auto _ : state) {
        heap::resetPeak();
        benchmark::DoNotOptimize(printEventLog(dir, out));
        peak = std::max(peak, heap::peakGrowth());
    }
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / (1 << 20);
}
BENCHMARK(BM_EventsCommand)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
