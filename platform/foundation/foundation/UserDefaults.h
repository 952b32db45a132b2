#pragma once
#include "foundation/SharedFile.h"
#include "foundation/Value.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// The per-app settings store: a registration domain (this process only, never written) over a
// persistent domain (a property-list file in the device's storage, written atomically on synchronize()).
// Several processes may hold the same store (the app twice, the settings page): each saves only the keys
// it set or removed, onto what the file holds then, and then sees the others' keys too (SharedFile).
class UserDefaults {
public:
    explicit UserDefaults(std::filesystem::path file);

    // The current process's store.
    static UserDefaults& standard();

    const std::filesystem::path& file() const { return file_.path(); }

    // The persistent value, else the registered one, else nothing.
    std::optional<Value> objectForKey(std::string_view key) const;
    const Value* find(std::string_view key) const;
    // Strings as stored; numbers give their text; anything else gives nothing.
    std::optional<std::string> stringForKey(std::string_view key) const;
    float floatForKey(std::string_view key) const;           // 0 when absent or not a number
    double doubleForKey(std::string_view key) const;         // 0 when absent or not a number
    std::int64_t integerForKey(std::string_view key) const;  // 0 when absent or not a number
    bool boolForKey(std::string_view key) const;             // false when absent; "YES"/"true"/non-zero are true

    void setObject(const std::string& key, Value value);
    void setFloat(const std::string& key, float value) { setObject(key, Value(value)); }
    void setDouble(const std::string& key, double value) { setObject(key, Value(value)); }
    void setInteger(const std::string& key, std::int64_t value) { setObject(key, Value(static_cast<long long>(value))); }
    void setBool(const std::string& key, bool value) { setObject(key, Value(value)); }
    void removeObjectForKey(std::string_view key);

    // Adds to the registration domain; values already registered under the same keys are replaced.
    void registerDefaults(const Dictionary& defaults);
    const Dictionary& registeredDefaults() const { return registered_; }
    const Dictionary& persistentDomain() const { return persistent_; }

    // Saves the keys this process set or removed since its last save, when there are any. False when
    // the write failed.
    bool synchronize();

private:
    // Reads the file into the persistent domain; false when it must not be written over.
    bool load();

    SharedFile file_;
    Dictionary persistent_;
    Dictionary registered_;
    // This process's own changes since its last save: a value set, or nothing for a key removed.
    std::map<std::string, std::optional<Value>, std::less<>> changes_;
    bool writable_ = true;  // false when the file must not be written over: unreadable, or damaged and stuck
    bool saveFailing_ = false;
};

}  // namespace foundation
