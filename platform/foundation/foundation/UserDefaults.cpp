/*
 * Keeps a process's settings: values read from a property-list file over defaults registered in
 * memory, with edits written back by synchronize. load fills persistent_ and decides writable_;
 * setObject and removeObjectForKey change persistent_ and record each edit in changes_.
 * synchronize, under the file's lock, reloads when another process saved, replays changes_ on top
 * and writes a binary list. Readers look in persistent_ first, then registered_.
 */
#include "foundation/UserDefaults.h"

#include "foundation/LineWriter.h"
#include "foundation/Log.h"
#include "foundation/Process.h"
#include "foundation/PropertyList.h"
#include "foundation/Utf8.h"

namespace foundation {
namespace {

void report(const std::string& text) {
    // With no current process the line goes to the error stream instead of the process log.
    if (Process::currentOrNull()) log("%@", {text});
    else writeErrorLine(text);
}

}  // namespace

UserDefaults::UserDefaults(std::filesystem::path file) : file_(std::move(file)) { writable_ = load(); }

UserDefaults& UserDefaults::standard() { return Process::current().userDefaults(); }

bool UserDefaults::load() {
    Dictionary stored;
    auto reading = file_.read([&](std::string_view bytes) {
        auto value = parsePropertyList(bytes);
        // A file that parses but is not a dictionary is rejected like unparsable bytes.
        if (!value || !value->isDictionary()) return false;
        stored = std::move(*value->asDictionary());
        return true;
    });
    // Assigned even when reading failed, leaving the settings empty; synchronize relies on this
    // replacement when it reloads and replays changes_.
    persistent_ = std::move(stored);
    const std::string path = file_.path().string();
    if (!reading) {
        report("UserDefaults: settings file " + path + " " + reading.error().what +
               "; starting from empty, changes will not be saved");
        // writable_ becomes false, so synchronize refuses to save over a file that could not be
        // read.
        return false;
    }
    if (!reading->damaged) return true;
    const std::string subject =
        reading->problem.empty() ? "damaged settings file " + path : "settings file " + path + " " + reading->problem + ";";
    if (reading->aside) {
        report("UserDefaults: " + subject + " kept aside as " + reading->aside->string() + "; starting from empty");
        // With the damaged file kept aside, the store stays writable and a save starts a fresh
        // file.
        return true;
    }
    report("UserDefaults: " + subject + " could not be kept aside (" + reading->aside.error().what +
           "); starting from empty, changes will not be saved");
    return false;
}

const Value* UserDefaults::find(std::string_view key) const {
    // A stored value hides a registered default for the same key; registered_ never reaches the
    // file.
    if (auto v = foundation::find(persistent_, key)) return v;
    return foundation::find(registered_, key);
}

std::optional<Value> UserDefaults::objectForKey(std::string_view key) const {
    if (auto v = find(key)) return *v;
    return std::nullopt;
}

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const {
    auto v = find(key);
    if (!v) return std::nullopt;
    if (auto s = v->asString()) return *s;
    // Numbers come back as their description text; any other kind of value gives nothing.
    if (v->isNumber()) return v->description();
    return std::nullopt;
}

float UserDefaults::floatForKey(std::string_view key) const {
    auto v = find(key);
    return v ? v->floatValue().value_or(0.0f) : 0.0f;
}

double UserDefaults::doubleForKey(std::string_view key) const {
    auto v = find(key);
    return v ? v->doubleValue().value_or(0.0) : 0.0;
}

std::int64_t UserDefaults::integerForKey(std::string_view key) const {
    auto v = find(key);
    return v ? v->integerValue().value_or(0) : 0;
}

bool UserDefaults::boolForKey(std::string_view key) const {
    auto v = find(key);
    return v ? v->boolValue().value_or(false) : false;
}

void UserDefaults::setObject(const std::string& key, Value value) {
    // Held as the file will give it back, so what is read now is what a later launch reads.
    std::string name = repairedUtf8(key);
    Value held = withValidText(value);
    // Storing the value a key already holds changes nothing the file would keep: no write for it.
    auto it = persistent_.find(name);
    if (it != persistent_.end() && it->second == held) return;
    // changes_ is what synchronize replays over keys another process saved; persistent_ is what
    // readers see now.
    changes_.insert_or_assign(name, held);
    persistent_.insert_or_assign(std::move(name), std::move(held));
}

void UserDefaults::removeObjectForKey(std::string_view key) {
    if (auto it = persistent_.find(key); it != persistent_.end()) {
        // A null entry records a removal, replayed as an erase. A key held only in registered_ is
        // untouched and still read.
        changes_.insert_or_assign(it->first, std::nullopt);
        persistent_.erase(it);
    }
}

void UserDefaults::registerDefaults(const Dictionary& defaults) {
    for (const auto& [key, value] : defaults) registered_.insert_or_assign(key, value);
}

bool UserDefaults::synchronize() {
    // Nothing to save counts as success, even for a store that is not writable.
    if (changes_.empty()) return true;
    if (!writable_) return false;
    Expected<> saved;
    {
        auto lock = file_.lock();
        // The lock spans reload, replay and write, so no other process's save lands between them.
        if (file_.changed()) {
            // Another process saved: its keys, then this process's own changes over them.
            writable_ = load();
            if (!writable_) return false;
            for (const auto& [key, value] : changes_) {
                if (value) persistent_.insert_or_assign(key, *value);
                else if (auto it = persistent_.find(key); it != persistent_.end()) persistent_.erase(it);
            }
        }
        auto bytes = storablePropertyList(Value(persistent_), PlistFormat::binary);
        // A value that cannot be stored counts as a failed save, like a failed write.
        saved = bytes ? file_.write(*bytes) : std::unexpected(bytes.error());
    }
    if (!saved) {
        // Once per run of failures: a store that cannot be written would otherwise say so at every flush.
        if (!saveFailing_)
            report("UserDefaults: cannot save the settings to " + file_.path().string() + ": " + saved.error().what);
        saveFailing_ = true;
        return false;
    }
    saveFailing_ = false;
    // Cleared only after a successful write; on failure the edits stay for the next synchronize to
    // retry.
    changes_.clear();
    return true;
}

}  // namespace foundation
