// Our property-list reader and writer beside libplist, the library earlier builds used, on the same
// inputs: a settings store of many keys and the app's Info.plist. libplist's figures leave out turning
// its nodes into values, so they flatter it.
#include "foundation/PropertyList.h"

#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#ifndef TORCHLET_BUNDLE_ROOT
#error "the build names the folder holding the deliverables' bundles"
#endif

namespace {

// Builds a dictionary of `keys` distinct entries named key-0, key-1 and so on, each holding a
// float of half its index, so key-3 holds 1.5.
foundation::Value storeOf(std::int64_t keys) {
    foundation::Dictionary store;
    for (std::int64_t i = 0; i < keys; ++i) store.emplace("key-" + std::to_string(i), foundation::Value(i * 0.5f));
    return foundation::Value(std::move(store));
}

// Copies the store into a libplist dict of reals, reading each value through doubleValue; the
// caller frees the returned node with plist_free.
plist_t nodeOf(const foundation::Dictionary& store) {
    plist_t dict = plist_new_dict();
    for (const auto& [key, value] : store) plist_dict_set_item(dict, key.c_str(), plist_new_real(*value.doubleValue()));
    return dict;
}

// Reads the whole file in binary mode so both parsers get identical bytes; a file that cannot be
// opened yields an empty string.
std::string infoPlist() {
    std::ifstream in(std::filesystem::path(TORCHLET_BUNDLE_ROOT) / "Torchlet.bundle" / "Info.plist", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

static void BM_StoreWriteOurs(benchmark::State& state) {
    const auto store = storeOf(state.range(0));
    // DoNotOptimize keeps the serialized bytes from being dropped as unused.
    for (auto _ : state) benchmark::DoNotOptimize(foundation::serializePropertyList(store, foundation::PlistFormat::binary));
}
BENCHMARK(BM_StoreWriteOurs)->Arg(10'000)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond);

static void BM_StoreWriteLibplist(benchmark::State& state) {
    const auto store = storeOf(state.range(0));
    for (auto _ : state) {
        // Building the node tree sits inside the timed loop, so this figure includes copying the
        // store into libplist's nodes.
        plist_t root = nodeOf(*store.asDictionary());
        char* bytes = nullptr;
        std::uint32_t length = 0;
        plist_to_bin(root, &bytes, &length);
        // The output buffer and the tree are freed in every iteration, so memory does not pile up
        // across iterations.
        plist_to_bin_free(bytes);
        plist_free(root);
    }
}
// Unlike the other store benchmarks, this one stops at 100'000 keys.
BENCHMARK(BM_StoreWriteLibplist)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

static void BM_StoreReadOurs(benchmark::State& state) {
    const auto bytes = foundation::serializePropertyList(storeOf(state.range(0)), foundation::PlistFormat::binary);
    for (auto _ : state) benchmark::DoNotOptimize(foundation::parsePropertyList(bytes));
}
BENCHMARK(BM_StoreReadOurs)->Arg(10'000)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond);

static void BM_StoreReadLibplist(benchmark::State& state) {
    // The input comes from our writer, made once before timing, so both readers parse the same
    // binary bytes.
    const auto bytes = foundation::serializePropertyList(storeOf(state.range(0)), foundation::PlistFormat::binary);
    for (auto _ : state) {
        plist_t root = nullptr;
        plist_from_bin(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
        plist_free(root);
    }
}
BENCHMARK(BM_StoreReadLibplist)->Arg(10'000)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond);

static void BM_InfoPlistXmlOurs(benchmark::State& state) {
    const auto text = infoPlist();
    for (auto _ : state) benchmark::DoNotOptimize(foundation::parsePropertyList(text));
}
BENCHMARK(BM_InfoPlistXmlOurs);

// The Info.plist text is read once before the timed loop, as in BM_InfoPlistXmlOurs.
static void BM_InfoPlistXmlLibplist(benchmark::State& state) {
    const auto text = infoPlist();
    for (auto _ : state) {
        plist_t root = nullptr;
        plist_from_xml(text.data(), static_cast<std::uint32_t>(text.size()), &root);
        plist_free(root);
    }
}
BENCHMARK(BM_InfoPlistXmlLibplist);
