#pragma once
#include "foundation/Time.h"

#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace services {

using ConfigValues = std::map<std::string, std::string>;

// The configuration document: one JSON object whose members are keys with string values. The error
// text says what is wrong (not JSON, no object, a value that is no string).
std::expected<ConfigValues, std::string> parseConfigDocument(const std::string& text);

// What the remote-configuration client keeps on the device: the last fetched values, the active values
// and when the last successful fetch happened, in one property list per app. A damaged file is logged
// and kept aside, and the client starts afresh.
struct RemoteConfigStore {
    ConfigValues fetched;
    ConfigValues active;
    std::optional<foundation::Nanos> lastFetch;  // virtual clock time

    static std::filesystem::path pathFor(const std::filesystem::path& storage, const std::string& bundleIdentifier);
    static RemoteConfigStore load(const std::filesystem::path& file);
    // Written atomically; false when that failed, with why in `failure` if given.
    bool save(const std::filesystem::path& file, std::string* failure = nullptr) const;
};

}  // namespace services
