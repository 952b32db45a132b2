#include "foundation/UserDefaults.h"

#include "foundation/FileAside.h"
#include "foundation/LineWriter.h"
#include "foundation/Log.h"
#include "foundation/Process.h"
#include "foundation/PropertyList.h"
#include "foundation/StoredFile.h"
#include "foundation/Utf8.h"

#include <system_error>

namespace foundation {
namespace {

void report(const std::string& text) {
    if (Process::currentOrNull()) log("%@", {text});
    else writeErrorLine(text);
}

}  // namespace

UserDefaults::UserDefaults(std::filesystem::path file) : file_(std::move(file)) { load(); }

UserDefaults& UserDefaults::standard() { return Process::current().userDefaults(); }

void UserDefaults::load() {
    auto read = readRegularFile(file_);
    if (read.status == FileStatus::missing) return;
    if (read.status == FileStatus::failed) {
        // It may be sound: never overwrite what could not be read.
        writable_ = false;
        report("UserDefaults: settings file " + file_.string() + " " + read.problem +
               "; starting from empty, changes will not be saved");
        return;
    }
    if (read.status == FileStatus::ok) {
        if (auto stored = parsePropertyList(read.bytes); stored && stored->isDictionary()) {
            persistent_ = std::move(*stored->asDictionary());
            return;
        }
    }
    // Kept aside rather than overwritten by the next flush, so that nothing is lost silently.
    const std::string subject = read.status == FileStatus::notAFile
                                    ? "settings file " + file_.string() + " " + read.problem + ";"
                                    : "damaged settings file " + file_.string();
    auto aside = keepAside(file_);
    if (!aside) {
        writable_ = false;
        report("UserDefaults: " + subject + " could not be kept aside (" + aside.error().message() +
               "); starting from empty, changes will not be saved");
        return;
    }
    report("UserDefaults: " + subject + " kept aside as " + aside->string() + "; starting from empty");
}

const Value* UserDefaults::find(std::string_view key) const {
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
    persistent_.insert_or_assign(std::move(name), std::move(held));
    dirty_ = true;
}

void UserDefaults::removeObjectForKey(std::string_view key) {
    if (auto it = persistent_.find(key); it != persistent_.end()) {
        persistent_.erase(it);
        dirty_ = true;
    }
}

void UserDefaults::registerDefaults(const Dictionary& defaults) {
    for (const auto& [key, value] : defaults) registered_.insert_or_assign(key, value);
}

bool UserDefaults::synchronize() {
    if (!dirty_) return true;
    if (!writable_) return false;
    std::string failure;
    if (!writePropertyList(file_, Value(persistent_), PlistFormat::binary, &failure)) {
        // Once per run of failures: a store that cannot be written would otherwise say so at every flush.
        if (!saveFailing_) report("UserDefaults: cannot save the settings to " + file_.string() + ": " + failure);
        saveFailing_ = true;
        return false;
    }
    saveFailing_ = false;
    dirty_ = false;
    return true;
}

}  // namespace foundation
