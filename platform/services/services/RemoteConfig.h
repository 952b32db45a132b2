#pragma once
#include "services/RemoteConfigStore.h"

#include "foundation/Error.h"

#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace services {

enum class RemoteConfigFetchStatus { noFetchYet = 0, success = 1, failure = 2 };
enum class RemoteConfigSource { remote, defaultValue, staticValue };

struct RemoteConfigSettings {
    double minimumFetchInterval = 43200;  // seconds; fetches with an explicit expiration ignore it
    double fetchTimeout = 60;             // seconds
};

// A value as the client holds it: read as a string.
class RemoteConfigValue {
public:
    RemoteConfigValue(std::string text, RemoteConfigSource source) : text_(std::move(text)), source_(source) {}
    const std::string& stringValue() const { return text_; }
    RemoteConfigSource source() const { return source_; }

private:
    std::string text_;
    RemoteConfigSource source_;
};

// The remote-configuration client: defaults, a fetch of the device's configuration document (one JSON
// object of string values, through the URL loading) and activation. Reads see the activated values,
// else the defaults. A fetch younger than the expiration is answered from the last one without the
// network. Fetched and activated values and the time of the last fetch persist on the device.
class RemoteConfig : public std::enable_shared_from_this<RemoteConfig> {
public:
    using FetchCompletion = std::move_only_function<void(RemoteConfigFetchStatus, std::optional<foundation::Error>)>;
    using ActivateCompletion = std::move_only_function<void(bool changed, std::optional<foundation::Error>)>;

    // The current process's shared instance.
    static std::shared_ptr<RemoteConfig> remoteConfig();

    RemoteConfig();

    const RemoteConfigSettings& configSettings() const { return settings_; }
    void setConfigSettings(RemoteConfigSettings settings) { settings_ = settings; }

    // Defaults from a property list of the main bundle ("<name>.plist"); string values only. A missing or
    // unreadable list is logged and leaves the defaults as they were.
    void setDefaultsFromPlistFileName(const std::string& name);
    void setDefaults(std::map<std::string, std::string> defaults) { defaults_ = std::move(defaults); }

    // The completion runs on the main queue.
    void fetchWithExpirationDuration(double seconds, FetchCompletion completion);
    // Makes the last fetched values the active ones; `changed` tells whether anything changed.
    void activateWithCompletion(ActivateCompletion completion = {});

    RemoteConfigValue configValueForKey(const std::string& key) const;
    RemoteConfigFetchStatus lastFetchStatus() const { return lastFetchStatus_; }

    // Where fetches go: the device profile's address, else the file RemoteConfig/config.json in its storage.
    static std::string fetchAddress();
    // The largest configuration document a fetch accepts.
    static constexpr std::size_t kMaximumDocumentBytes = 256 * 1024;

private:
    void finishFetch(foundation::Expected<ConfigValues> values, FetchCompletion completion);
    void save();

    RemoteConfigSettings settings_;
    std::filesystem::path storePath_;
    std::map<std::string, std::string> defaults_;
    RemoteConfigStore store_;
    RemoteConfigFetchStatus lastFetchStatus_ = RemoteConfigFetchStatus::noFetchYet;
    bool saveFailing_ = false;
};

}  // namespace services
