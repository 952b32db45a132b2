// The remote configuration's readers: any bytes as the configuration document and as the client's store.
// - A document that parses gives values that, written as JSON again, parse the same.
// - A store that loads is saved and loads back the same; one that does not is kept aside whole.
// - Whatever the store holds and the document says, a fetch completes once (an error says why), and
//   activation then reads either the document's values or those fetched before.
#include "FuzzSupport.h"

#include "foundation/Clock.h"
#include "foundation/DeviceProfile.h"
#include "foundation/Process.h"
#include "foundation/Trace.h"
#include "foundation/URL.h"
#include "services/AdServicesProfile.h"
#include "services/RemoteConfig.h"
#include "services/RemoteConfigStore.h"

#include <nlohmann/json.hpp>

#include <unistd.h>
#include <fstream>
#include <iterator>
#include <set>

namespace {

using services::ConfigValues;
using services::RemoteConfigStore;

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

const std::filesystem::path& folder() {
    static const std::filesystem::path dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "torchlet-fuzz-XXXXXX").string();
        return std::filesystem::path(::mkdtemp(tmpl.data()));
    }();
    return dir;
}

bool sameStore(const RemoteConfigStore& a, const RemoteConfigStore& b) {
    return a.fetched == b.fetched && a.active == b.active && a.lastFetch == b.lastFetch;
}

void documentWritesBackTheSame(const ConfigValues& values) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, text] : values) json[key] = text;
    auto again = services::parseConfigDocument(json.dump());
    fuzz::require(again && *again == values, "a document written again does not parse the same");
}

// The store as loaded from `bytes`.
RemoteConfigStore storeLoadsOrIsKeptAside(const std::filesystem::path& file, const std::string& bytes) {
    writeFile(file, bytes);
    auto store = RemoteConfigStore::load(file);
    const std::filesystem::path aside = file.string() + ".damaged-1";
    if (std::filesystem::exists(aside)) {
        fuzz::require(fileText(aside) == bytes, "a damaged store was not kept aside whole");
        fuzz::require(sameStore(store, {}), "a damaged store did not start afresh");
        return store;
    }
    const auto copy = folder() / "copy.plist";
    fuzz::require(store.save(copy).has_value(), "a store that loaded could not be saved");
    fuzz::require(sameStore(RemoteConfigStore::load(copy), store), "a saved store does not load back the same");
    return store;
}

// The values the client reads as fetched ones, among `keys`.
ConfigValues remoteValues(services::RemoteConfig& config, const std::set<std::string>& keys) {
    ConfigValues values;
    for (const auto& key : keys) {
        auto value = config.configValueForKey(key);
        if (value.source() == services::RemoteConfigSource::remote) values[key] = value.stringValue();
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto document = services::parseConfigDocument(bytes);
    if (document) documentWritesBackTheSame(*document);

    // A process (damage is logged) two hours into the clock: a stored last fetch may lie before, within or
    // after the hour of expiration.
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    const auto storeFile = RemoteConfigStore::pathFor(folder(), "");
    const auto documentFile = folder() / "RemoteConfig" / "config.json";
    foundation::VirtualClock clock;
    clock.advance(foundation::seconds(7200));
    foundation::Trace trace{clock};
    trace.setKeepLines(false);
    foundation::DeviceProfile profile;
    profile.part<services::AdServicesProfile>().remoteConfigURL =
        foundation::URL::fileURLWithPath(documentFile.string()).absoluteString();
    foundation::System system{clock, trace, folder(), profile};
    {
        foundation::Process process(system, {});
        foundation::Process::Scope scope(process);
        const auto before = storeLoadsOrIsKeptAside(storeFile, bytes);

        // The same bytes as the stored values and as the document.
        std::filesystem::remove_all(storeFile.parent_path());
        writeFile(storeFile, bytes);
        writeFile(documentFile, bytes);
        auto config = services::RemoteConfig::remoteConfig();
        int completions = 0;
        config->fetchWithExpirationDuration(
            3600, [&](services::RemoteConfigFetchStatus status, std::optional<foundation::Error> error) {
                ++completions;
                const bool succeeded = status == services::RemoteConfigFetchStatus::success;
                fuzz::require(succeeded ? !error : error && !error->localizedDescription.empty(),
                              "a fetch's status and error disagree");
            });
        process.runLoop().runFor(foundation::seconds(61));
        fuzz::require(completions == 1, "a fetch did not complete exactly once");
        config->activateWithCompletion();

        std::set<std::string> keys;
        for (const auto& [key, text] : before.fetched) keys.insert(key);
        if (document)
            for (const auto& [key, text] : *document) keys.insert(key);
        const auto active = remoteValues(*config, keys);
        fuzz::require(active == before.fetched || (document && active == *document),
                      "activation reads neither the document nor the values fetched before");
    }
    return 0;
}
