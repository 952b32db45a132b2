#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace foundation {

class Value;
using Array = std::vector<Value>;
// Looked up by any text, without making a string of it.
using Dictionary = std::map<std::string, Value, std::less<>>;
using Data = std::vector<std::uint8_t>;

// A point in time as property lists keep it: seconds since 2001-01-01 00:00:00 UTC.
struct Date {
    double sinceReferenceDate = 0;
    bool operator==(const Date&) const = default;
};

// A property-list value. Single- and double-precision reals are kept apart so that a float
// written to the settings store reads back bit-exact.
class Value {
public:
    using Storage = std::variant<std::string, float, double, std::int64_t, bool, Date, Data, Array, Dictionary>;

    Value() : v_(std::string()) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(float f) : v_(f) {}
    Value(double d) : v_(d) {}
    Value(int i) : v_(static_cast<std::int64_t>(i)) {}
    Value(long i) : v_(static_cast<std::int64_t>(i)) {}
    Value(long long i) : v_(static_cast<std::int64_t>(i)) {}
    Value(bool b) : v_(b) {}
    Value(Date d) : v_(d) {}
    Value(Data d) : v_(std::move(d)) {}
    Value(Array a) : v_(std::move(a)) {}
    Value(Dictionary d) : v_(std::move(d)) {}

    const Storage& storage() const { return v_; }

    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isNumber() const;  // float, double, integer or boolean
    bool isArray() const { return std::holds_alternative<Array>(v_); }
    bool isDictionary() const { return std::holds_alternative<Dictionary>(v_); }

    const std::string* asString() const { return std::get_if<std::string>(&v_); }
    const Array* asArray() const { return std::get_if<Array>(&v_); }
    const Dictionary* asDictionary() const { return std::get_if<Dictionary>(&v_); }
    Dictionary* asDictionary() { return std::get_if<Dictionary>(&v_); }

    // Numeric views with the settings store's conversions: numbers convert between each
    // other, strings are parsed leniently, anything else gives nothing.
    std::optional<double> doubleValue() const;
    std::optional<float> floatValue() const;
    std::optional<std::int64_t> integerValue() const;
    std::optional<bool> boolValue() const;

    // The text a log line shows for this value ("%@").
    std::string description() const;

    bool operator==(const Value& other) const { return v_ == other.v_; }

private:
    Storage v_;
};

// Looks up `key` in a dictionary value; nothing when absent or not a dictionary.
const Value* find(const Dictionary& dict, std::string_view key);
// The text at `key`; empty when absent or not a text.
std::string stringAt(const Dictionary& dict, std::string_view key);

}  // namespace foundation
