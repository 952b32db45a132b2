#include "services/RemoteConfigStore.h"

#include "foundation/FileAside.h"
#include "foundation/Log.h"
#include "foundation/PropertyList.h"
#include "foundation/Value.h"

#include <nlohmann/json.hpp>

namespace services {

namespace {

foundation::Dictionary toDictionary(const ConfigValues& values) {
    foundation::Dictionary d;
    for (const auto& [key, text] : values) d[key] = foundation::Value(text);
    return d;
}

// Nothing when the entry is there but is not a dictionary of strings.
std::optional<ConfigValues> toValues(const foundation::Dictionary& stored, const std::string& key) {
    ConfigValues values;
    const auto* entry = foundation::find(stored, key);
    if (!entry) return values;
    const auto* d = entry->asDictionary();
    if (!d) return std::nullopt;
    for (const auto& [k, v] : *d) {
        if (!v.asString()) return std::nullopt;
        values[k] = *v.asString();
    }
    return values;
}

std::optional<RemoteConfigStore> fromDictionary(const foundation::Dictionary& stored) {
    RemoteConfigStore store;
    auto fetched = toValues(stored, "fetched");
    auto active = toValues(stored, "active");
    if (!fetched || !active) return std::nullopt;
    store.fetched = std::move(*fetched);
    store.active = std::move(*active);
    if (const auto* last = foundation::find(stored, "lastFetch")) {
        auto nanos = last->integerValue();
        if (!nanos) return std::nullopt;
        store.lastFetch = *nanos;
    }
    return store;
}

}  // namespace

std::expected<ConfigValues, std::string> parseConfigDocument(const std::string& text) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return std::unexpected("The configuration is not valid JSON.");
    if (!json.is_object()) return std::unexpected("The configuration is no JSON object.");
    ConfigValues values;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) return std::unexpected("The value of \"" + key + "\" is no string.");
        values[key] = value.get<std::string>();
    }
    return values;
}

std::filesystem::path RemoteConfigStore::pathFor(const std::filesystem::path& storage, const std::string& bundleIdentifier) {
    return storage / "Library" / "RemoteConfig" / (bundleIdentifier + ".plist");
}

RemoteConfigStore RemoteConfigStore::load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    if (auto stored = foundation::readPropertyList(file); stored && stored->asDictionary())
        if (auto store = fromDictionary(*stored->asDictionary())) return std::move(*store);
    auto aside = foundation::keepAside(file);
    foundation::log("RemoteConfig: damaged store %@ %@; starting afresh",
                    {file.filename().string(), aside ? "kept aside as " + aside->filename().string()
                                                     : "could not be kept aside (" + aside.error().message() + ")"});
    return {};
}

bool RemoteConfigStore::save(const std::filesystem::path& file, std::string* failure) const {
    foundation::Dictionary d{{"fetched", toDictionary(fetched)}, {"active", toDictionary(active)}};
    if (lastFetch) d["lastFetch"] = foundation::Value(static_cast<long long>(*lastFetch));
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    return foundation::writePropertyList(file, foundation::Value(std::move(d)), foundation::PlistFormat::binary, failure);
}

}  // namespace services
