#pragma once
#include "foundation/Failure.h"
#include "foundation/SharedFile.h"
#include "foundation/Time.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace services {

using ConfigValues = std::map<std::string, std::string>;

// The configuration document: one JSON object whose members are keys with string values. The failure
// says what is wrong (not JSON, no object, a value that is no string), as the fetch's error says it.
[[nodiscard]] foundation::Expected<ConfigValues> parseConfigDocument(const std::string& text);

// What the remote-configuration client keeps on the device: the last fetched values, the active values
// and when the last successful fetch happened, in one property list per app. A damaged file is logged
// and kept aside, and the client starts afresh. Processes of the same app share it: a save writes what this
// process changed (its fetch, its activation) onto what the file holds then (SharedFile).
struct RemoteConfigStore {
    ConfigValues fetched;
    ConfigValues active;
    std::optional<foundation::Nanos> lastFetch;  // virtual clock time

    static std::filesystem::path pathFor(const std::filesystem::path& storage, const std::string& bundleIdentifier);
    static RemoteConfigStore load(const std::filesystem::path& file);
    // Written atomically; fails when that failed or the file must not be written over. The store then holds
    // the other processes' changes too.
    [[nodiscard]] foundation::Expected<> save(const std::filesystem::path& file);

private:
    struct Values {
        ConfigValues fetched, active;
        std::optional<foundation::Nanos> lastFetch;
    };
    // Reads the file into the values and `saved_`; false when it must not be written over.
    bool read();

    std::optional<foundation::SharedFile> file_;
    Values saved_;  // as this process last read or wrote them
    bool writable_ = true;
};

}  // namespace services
