#pragma once
#include "foundation/Value.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// The per-app settings store: a registration domain (this process only, never written) over a
// persistent domain (a property-list file in the device's storage, written atomically on synchronize()).
class UserDefaults {
public:
    explicit UserDefaults(std::filesystem::path file);

    // The current process's store.
    static UserDefaults& standard();

    const std::filesystem::path& file() const { return file_; }

    // The persistent value, else the registered one, else nothing.
    std::optional<Value> objectForKey(std::string_view key) const;
    const Value* find(std::string_view key) const;
    // Strings as stored; numbers give their text; anything else gives nothing.
    std::optional<std::string> stringForKey(std::string_view key) const;
    float floatForKey(std::string_view key) const;            // 0 when absent or not a number
    double doubleForKey(std::string_view key) const;          // 0 when absent or not a number
    std::int64_t integerForKey(std::string_view key) const;   // 0 when absent or not a number
    bool boolForKey(std::string_view key) const;              // false when absent; "YES"/"true"/non-zero are true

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

    // Writes the persistent domain when it changed since the last write. False when the write failed.
    bool synchronize();

private:
    void load();

    std::filesystem::path file_;
    Dictionary persistent_;
    Dictionary registered_;
    bool dirty_ = false;
    bool writable_ = true;  // false when a damaged file could not be moved out of the way
    bool saveFailing_ = false;
};

}  // namespace foundation
