#include "foundation/UserDefaults.h"

#include "foundation/FileAside.h"
#include "foundation/Log.h"
#include "foundation/Process.h"
#include "foundation/PropertyList.h"

#include <cstdio>
#include <system_error>

namespace foundation {
namespace {

void report(const std::string& text) {
    if (Process::currentOrNull()) log("%@", {text});
    else std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace

UserDefaults::UserDefaults(std::filesystem::path file) : file_(std::move(file)) { load(); }

UserDefaults& UserDefaults::standard() { return Process::current().userDefaults(); }

void UserDefaults::load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    if (auto stored = readPropertyList(file_); stored && stored->isDictionary()) {
        persistent_ = *stored->asDictionary();
        return;
    }
    // Kept aside rather than overwritten by the next flush, so that nothing is lost silently.
    auto aside = keepAside(file_);
    if (!aside) {
        writable_ = false;
        report("UserDefaults: damaged settings file " + file_.string() + " could not be kept aside (" + aside.error().message() +
               "); starting from empty, changes will not be saved");
        return;
    }
    report("UserDefaults: damaged settings file " + file_.string() + " kept aside as " + aside->string() +
           "; starting from empty");
}

const Value* UserDefaults::find(const std::string& key) const {
    if (auto v = foundation::find(persistent_, key)) return v;
    return foundation::find(registered_, key);
}

std::optional<Value> UserDefaults::objectForKey(const std::string& key) const {
    if (auto v = find(key)) return *v;
    return std::nullopt;
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const {
    auto v = find(key);
    if (!v) return std::nullopt;
    if (auto s = v->asString()) return *s;
    if (v->isNumber()) return v->description();
    return std::nullopt;
}

float UserDefaults::floatForKey(const std::string& key) const {
    auto v = find(key);
    return v ? v->floatValue().value_or(0.0f) : 0.0f;
}

double UserDefaults::doubleForKey(const std::string& key) const {
    auto v = find(key);
    return v ? v->doubleValue().value_or(0.0) : 0.0;
}

std::int64_t UserDefaults::integerForKey(const std::string& key) const {
    auto v = find(key);
    return v ? v->integerValue().value_or(0) : 0;
}

bool UserDefaults::boolForKey(const std::string& key) const {
    auto v = find(key);
    return v ? v->boolValue().value_or(false) : false;
}

void UserDefaults::setObject(const std::string& key, Value value) {
    // Storing the value a key already holds changes nothing the file would keep: no write for it.
    auto it = persistent_.find(key);
    if (it != persistent_.end() && it->second == value) return;
    persistent_.insert_or_assign(key, std::move(value));
    dirty_ = true;
}

void UserDefaults::removeObjectForKey(const std::string& key) {
    if (persistent_.erase(key) > 0) dirty_ = true;
}

void UserDefaults::registerDefaults(const Dictionary& defaults) {
    for (const auto& [key, value] : defaults) registered_.insert_or_assign(key, value);
}

bool UserDefaults::synchronize() {
    if (!dirty_) return true;
    if (!writable_) return false;
    if (!writePropertyList(file_, Value(persistent_), PlistFormat::binary)) return false;
    dirty_ = false;
    return true;
}

}  // namespace foundation
