/*
 * Stores the remote-configuration values as a binary property list and parses the fetched JSON
 * document. load() reads the file through SharedFile into fetched, active and lastFetch. read()
 * also keeps a copy of them in saved_ and sets writable_, which save() checks before it writes
 * anything. save() takes the file's lock. If another process has written the file since, save()
 * reads it again and puts back only the groups this process changed compared with saved_. It then
 * writes the file and updates saved_. When the file cannot be read, save() refuses and leaves the
 * file untouched.
 */
#include "services/RemoteConfigStore.h"

#include "foundation/Log.h"
#include "foundation/PropertyList.h"
#include "foundation/Value.h"

#include <nlohmann/json.hpp>

namespace services {

namespace {

// Every value becomes a string Value, so the stored dictionary holds only strings, which is all
// toValues accepts when reading back.
foundation::Dictionary toDictionary(const ConfigValues& values) {
    foundation::Dictionary d;
    for (const auto& [key, text] : values) d[key] = foundation::Value(text);
    return d;
}

// Nothing when the entry is there but is not a dictionary of strings.
std::optional<ConfigValues> toValues(const foundation::Dictionary& stored, const std::string& key) {
    // A missing entry gives an empty map, not a failure: a file without "active" loads with no
    // active values.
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

// The store's fields change only after every entry has passed its check, so a rejected file leaves
// them as read() cleared them.
bool fromDictionary(const foundation::Dictionary& stored, RemoteConfigStore& store) {
    auto fetched = toValues(stored, "fetched");
    auto active = toValues(stored, "active");
    if (!fetched || !active) return false;
    std::optional<foundation::Nanos> lastFetch;
    // lastFetch may be absent, but if it is present and not an integer, the whole file is
    // rejected.
    if (const auto* last = foundation::find(stored, "lastFetch")) {
        auto nanos = last->integerValue();
        if (!nanos) return false;
        lastFetch = *nanos;
    }
    store.fetched = std::move(*fetched);
    store.active = std::move(*active);
    store.lastFetch = lastFetch;
    return true;
}

}  // namespace

foundation::Expected<ConfigValues> parseConfigDocument(const std::string& text) {
    // With exceptions turned off, invalid JSON gives a discarded value instead of a throw.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return foundation::fail("The configuration is not valid JSON.");
    if (!json.is_object()) return foundation::fail("The configuration is no JSON object.");
    ConfigValues values;
    // For example, {"a":"1","b":2} fails at "b" with a message naming that key, and {} gives an
    // empty map.
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) return foundation::fail("The value of \"" + key + "\" is no string.");
        values[key] = value.get<std::string>();
    }
    return values;
}

std::filesystem::path RemoteConfigStore::pathFor(const std::filesystem::path& storage, const std::string& bundleIdentifier) {
    return storage / "Library" / "RemoteConfig" / (bundleIdentifier + ".plist");
}

// load itself never fails. An unreadable file leaves empty values and writable_ false, so every
// later save refuses.
RemoteConfigStore RemoteConfigStore::load(const std::filesystem::path& file) {
    RemoteConfigStore store;
    store.file_.emplace(file);
    store.writable_ = store.read();
    return store;
}

// The fields are cleared first, so a failed or damaged read leaves empty values rather than stale
// ones.
bool RemoteConfigStore::read() {
    fetched.clear();
    active.clear();
    lastFetch.reset();
    // The callback parses the bytes and fills the fields. It returns false for anything other than
    // a dictionary that fromDictionary accepts.
    auto reading = file_->read([&](std::string_view bytes) {
        auto stored = foundation::parsePropertyList(bytes);
        return stored && stored->asDictionary() && fromDictionary(*stored->asDictionary(), *this);
    });
    // saved_ is taken even after a failed read, so it always matches the fields: it is the base
    // that save compares against.
    saved_ = {fetched, active, lastFetch};
    const std::string name = file_->path().filename().string();
    if (!reading) {
        foundation::log("RemoteConfig: store %@ %@; starting afresh, changes will not be saved", {name, reading.error().what});
        return false;
    }
    // A damaged file that was kept aside may be written over. One that could not be kept aside
    // must not be, hence false at the end.
    if (!reading->damaged) return true;
    if (reading->aside) {
        foundation::log("RemoteConfig: damaged store %@ %@; starting afresh",
                        {name, "kept aside as " + reading->aside->filename().string()});
        return true;
    }
    foundation::log("RemoteConfig: damaged store %@ %@; starting afresh",
                    {name, "could not be kept aside (" + reading->aside.error().what + ")"});
    return false;
}

foundation::Expected<> RemoteConfigStore::save(const std::filesystem::path& file) {
    // A different target path gets a new SharedFile, so the lock and changed() then apply to that
    // file.
    if (!file_ || file_->path() != file) file_.emplace(file);
    // A file that could not be read may be sound: it is left as it is (reading said why in the log).
    const auto refuse = [&file] {
        return foundation::fail("the stored file could not be read, so it is not written over", file);
    };
    // save refuses whether the unreadable file was found at load or at the re-read below.
    if (!writable_) return refuse();
    auto lock = file_->lock();
    if (file_->changed()) {
        // Another process saved: what it holds, then what this process changed since it last read or wrote.
        const Values mine{std::move(fetched), std::move(active), lastFetch};
        const Values known = saved_;
        writable_ = read();
        if (!writable_) return refuse();
        // fetched and lastFetch count as one fetch. If this process fetched and the other
        // activated, the result keeps this fetch and the other's active values.
        if (mine.fetched != known.fetched || mine.lastFetch != known.lastFetch) {
            fetched = mine.fetched;
            lastFetch = mine.lastFetch;
        }
        // active is judged on its own: if this process left it unchanged, the file's active values
        // stay.
        if (mine.active != known.active) active = mine.active;
    }
    foundation::Dictionary d{{"fetched", toDictionary(fetched)}, {"active", toDictionary(active)}};
    // The time is stored as a long long integer. Without lastFetch the key is left out, and
    // fromDictionary reads that back as none.
    if (lastFetch) d["lastFetch"] = foundation::Value(static_cast<long long>(*lastFetch));
    auto bytes = foundation::storablePropertyList(foundation::Value(std::move(d)), foundation::PlistFormat::binary);
    // A failure to serialize is returned as the save's failure, and the file is left untouched.
    auto written = bytes ? file_->write(*bytes) : std::unexpected(bytes.error());
    // saved_ moves forward only when the write succeeds, so the changes from a failed save still
    // count as this process's at the next save.
    if (written) saved_ = {fetched, active, lastFetch};
    return written;
}

}  // namespace services
