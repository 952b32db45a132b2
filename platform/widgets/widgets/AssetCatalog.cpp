/*
 * The constructor reads the manifest once and fills one map of images and one of colours, and
 * lookups afterwards only read them. A lookup miss goes to reportMissing, which logs each (kind,
 * name) pair once under a mutex. main builds the main bundle's catalogue once per process and
 * returns it by reference.
 */
#include "widgets/AssetCatalog.h"

#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "foundation/Process.h"
#include "foundation/PropertyList.h"

#include <cerrno>

namespace widgets {
namespace {

// Null when the key is absent or its value is not a dictionary.
const foundation::Dictionary* dictionaryAt(const foundation::Dictionary& d, const std::string& key) {
    const auto* v = foundation::find(d, key);
    return v ? v->asDictionary() : nullptr;
}

// Missing, non-numeric, zero or negative values all become 0; a width of -5 reads as 0.
double number(const foundation::Dictionary& d, const std::string& key) {
    const auto* v = foundation::find(d, key);
    auto n = v ? v->doubleValue() : std::nullopt;
    return n && *n > 0 ? *n : 0;
}

// Per-process slot: the flag guards a single construction of the catalogue.
struct MainCatalog {
    std::once_flag once;
    std::optional<AssetCatalog> catalog;
};

}  // namespace

AssetCatalog::AssetCatalog(const std::filesystem::path& bundle) : folder_(bundle / "Assets") {
    auto manifest = foundation::readPropertyList(folder_ / "manifest.plist");
    // A missing manifest gives an empty catalogue silently; any other read failure, or a top level
    // that is not a dictionary, is logged below.
    if (!manifest && manifest.error().error == ENOENT) return;
    const auto* top = manifest ? manifest->asDictionary() : nullptr;
    if (!top) {
        foundation::log("AssetCatalog: %@ cannot be read; the catalogue is empty", {(folder_ / "manifest.plist").string()});
        return;
    }
    if (const auto* images = dictionaryAt(*top, "images")) {
        std::error_code ec;
        // Entries whose value is not a dictionary are skipped.
        for (const auto& [name, value] : *images) {
            const auto* keys = value.asDictionary();
            if (!keys) continue;
            ImageAsset asset{{number(*keys, "width"), number(*keys, "height")}, std::nullopt};
            auto png = folder_ / (name + ".png");
            // The error_code overload counts a filesystem error as no picture instead of throwing.
            if (std::filesystem::exists(png, ec)) asset.picture = png;
            images_.emplace(name, std::move(asset));
        }
    }
    if (const auto* colors = dictionaryAt(*top, "colors")) {
        for (const auto& [name, value] : *colors) {
            // A value that is not a string, or that fromHex rejects, is skipped.
            auto color = value.asString() ? ui::Color::fromHex(*value.asString()) : std::nullopt;
            if (color) colors_.emplace(name, *color);
        }
    }
}

const AssetCatalog& AssetCatalog::main() {
    auto& slot = foundation::Process::current().state<MainCatalog>();
    // call_once makes concurrent first callers construct the catalogue once; later calls return
    // the same object.
    std::call_once(slot.once, [&] { slot.catalog.emplace(foundation::Bundle::main().bundlePath()); });
    return *slot.catalog;
}

void AssetCatalog::reportMissing(const std::string& what, const std::string& name) const {
    {
        std::lock_guard lock(missingMutex_);
        // The key joins kind and name, so "image logo" and "color logo" are reported separately;
        // the lock is released before logging.
        if (!reported_.insert(what + " " + name).second) return;
    }
    foundation::log("No %@ named '%@' found in asset catalog %@", {what, name, folder_.string()});
}

std::optional<AssetCatalog::ImageAsset> AssetCatalog::image(const std::string& name) const {
    auto it = images_.find(name);
    if (it != images_.end()) return it->second;
    reportMissing("image", name);
    return std::nullopt;
}

std::optional<ui::Color> AssetCatalog::color(const std::string& name) const {
    auto it = colors_.find(name);
    if (it != colors_.end()) return it->second;
    reportMissing("color", name);
    return std::nullopt;
}

}  // namespace widgets
