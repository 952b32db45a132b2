#include "services/RemoteConfig.h"

#include "services/AdServicesProfile.h"

#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "foundation/Process.h"
#include "foundation/PropertyList.h"
#include "foundation/StoredFile.h"
#include "foundation/URLLoading.h"

namespace services {

namespace {

struct SharedRemoteConfig {
    std::shared_ptr<RemoteConfig> instance = std::make_shared<RemoteConfig>();
};

foundation::RunLoop& mainLoop() { return foundation::Process::current().runLoop(); }

}  // namespace

std::shared_ptr<RemoteConfig> RemoteConfig::remoteConfig() {
    return foundation::Process::current().state<SharedRemoteConfig>().instance;
}

RemoteConfig::RemoteConfig() {
    auto& process = foundation::Process::current();
    storePath_ = RemoteConfigStore::pathFor(process.system().storage, process.mainBundle().bundleIdentifier());
    store_ = RemoteConfigStore::load(storePath_);
}

std::string RemoteConfig::fetchAddress() {
    auto& process = foundation::Process::current();
    const auto& configured = process.profile().part<AdServicesProfile>().remoteConfigURL;
    if (!configured.empty()) return configured;
    // The publisher's project on the configuration service answers an empty document until values are
    // published (by writing this file), as a project without parameters does; it never answers "missing".
    // Made new, never over what stands there nor through a link: a dangling link stays one (and reads as
    // a missing document).
    std::error_code ec;
    const auto document = std::filesystem::absolute(process.system().storage / "RemoteConfig" / "config.json", ec);
    // One already there is kept; one that cannot be made reads as a missing document.
    if (std::filesystem::create_directories(document.parent_path(), ec); !ec) (void)foundation::writeNewFile(document, "{}\n");
    return foundation::URL::fileURLWithPath(document.string()).absoluteString();
}

void RemoteConfig::setDefaultsFromPlistFileName(const std::string& name) {
    auto path = foundation::Bundle::main().pathForResource(name, "plist");
    auto list = path ? foundation::readPropertyList(*path) : foundation::fail("is missing");
    if (!list || !list->asDictionary()) {
        foundation::log("RemoteConfig: no defaults list %@.plist", {name});
        return;
    }
    std::map<std::string, std::string> defaults;
    for (const auto& [key, value] : *list->asDictionary())
        defaults[key] = value.asString() ? *value.asString() : value.description();
    defaults_ = std::move(defaults);
}

void RemoteConfig::fetchWithExpirationDuration(double seconds, FetchCompletion completion) {
    auto& loop = mainLoop();
    const foundation::Nanos now = loop.now();
    // A last fetch before the clock's start, or after now (another run on the same device folder, a
    // damaged store), counts as none.
    const auto last = store_.lastFetch;
    if (last && *last >= 0 && *last <= now && now - *last < foundation::seconds(seconds)) {
        loop.dispatchAsync([self = shared_from_this(), completion = std::move(completion)]() mutable {
            self->lastFetchStatus_ = RemoteConfigFetchStatus::success;
            if (completion) completion(RemoteConfigFetchStatus::success, std::nullopt);
        });
        return;
    }
    const std::string address = fetchAddress();
    auto url = foundation::URL::fromString(address);
    if (!url) {
        loop.dispatchAsync([self = shared_from_this(), address, completion = std::move(completion)]() mutable {
            self->finishFetch(foundation::fail("The remote configuration address is no URL: " + address), std::move(completion));
        });
        return;
    }
    foundation::URLRequest request{*url, settings_.fetchTimeout, kMaximumDocumentBytes};
    std::weak_ptr<RemoteConfig> weak = shared_from_this();
    foundation::loadURL(
        std::move(request), [weak, completion = std::move(completion)](std::optional<foundation::URLResponse> response,
                                                                       std::optional<foundation::Error> error) mutable {
            auto self = weak.lock();
            if (!self) return;
            if (error) return self->finishFetch(foundation::fail(error->localizedDescription), std::move(completion));
            const int status = response->statusCode;
            if (status != 0 && (status < 200 || status > 299))
                return self->finishFetch(foundation::fail("The server answered HTTP " + std::to_string(status) + "."),
                                         std::move(completion));
            self->finishFetch(parseConfigDocument(response->body), std::move(completion));
        });
}

void RemoteConfig::finishFetch(foundation::Expected<ConfigValues> values, FetchCompletion completion) {
    if (!values) {
        lastFetchStatus_ = RemoteConfigFetchStatus::failure;
        if (completion) completion(RemoteConfigFetchStatus::failure, foundation::Error::from(values.error()));
        return;
    }
    store_.fetched = std::move(*values);
    store_.lastFetch = mainLoop().now();
    save();
    lastFetchStatus_ = RemoteConfigFetchStatus::success;
    if (completion) completion(RemoteConfigFetchStatus::success, std::nullopt);
}

void RemoteConfig::save() {
    // Held for this run either way; said once per run of failures, as the settings store does.
    auto saved = store_.save(storePath_);
    if (saved) {
        saveFailing_ = false;
        return;
    }
    if (!saveFailing_)
        foundation::log("RemoteConfig: cannot save the fetched values to %@: %@", {storePath_.string(), saved.error().what});
    saveFailing_ = true;
}

void RemoteConfig::activateWithCompletion(ActivateCompletion completion) {
    // Reads made from now on see the fetched values; the completion only reports.
    const bool changed = store_.active != store_.fetched;
    store_.active = store_.fetched;
    if (changed) save();
    if (completion)
        mainLoop().dispatchAsync([changed, completion = std::move(completion)]() mutable { completion(changed, std::nullopt); });
}

RemoteConfigValue RemoteConfig::configValueForKey(const std::string& key) const {
    if (auto it = store_.active.find(key); it != store_.active.end()) return {it->second, RemoteConfigSource::remote};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, RemoteConfigSource::defaultValue};
    return {"", RemoteConfigSource::staticValue};
}

}  // namespace services
