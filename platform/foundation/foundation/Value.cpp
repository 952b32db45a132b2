/*
 * Carries out the conversions and the log text of property-list values. Each numeric view checks
 * its own exact alternative first, then parses a string with parseNumber, then goes through
 * doubleValue, so it keeps as much precision as its source has. description visits the value with
 * Describer, which calls describe again for every array element and dictionary value with nested
 * set, so strings inside are quoted in the old-style property-list manner while a top-level string
 * is shown bare.
 */
#include "foundation/Value.h"

#include "foundation/Ascii.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string_view>

namespace foundation {
namespace {

// Blank here also includes form feed and vertical tab.
std::string_view trimmed(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// The whole text (blanks around it aside) must be the number; a leading '+' is allowed.
template <class T>
std::optional<T> parseNumber(std::string_view text) {
    auto s = trimmed(text);
    // std::from_chars takes a leading '-' but not '+', so the '+' is removed here; blanks alone or
    // a lone '+' give nothing.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    T out{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Anything left after the number fails, e.g. "12px" or "1 2".
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return out;
}

// Saturating, so that a huge or non-finite real never makes an undefined conversion.
std::int64_t toInteger(double d) {
    if (std::isnan(d)) return 0;
    // 9223372036854775807.0 rounds to 2^63 as a double, so 2^63 and above saturate instead of
    // overflowing the cast; 1e300 gives the maximum, NaN gives 0, and in-range values truncate
    // toward zero.
    if (d >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
    if (d <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

template <class T>
std::string shortestText(T value) {
    if (std::isnan(value)) return "nan";
    // Non-finite values get fixed words; otherwise to_chars with no format gives the shortest text
    // that reads back in T's own precision, so 0.1f shows as 0.1.
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return {};
    return std::string(buf, end);
}

// Old-style property-list text leaves plain words unquoted.
bool needsQuotes(const std::string& s) {
    // An empty string is quoted so that it shows at all; bytes from 0x80 up count as plain, so
    // non-ASCII words stay unquoted.
    if (s.empty()) return true;
    for (unsigned char c : s) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
                     c == '+' || c == '/' || c == ':' || c == '.' || c == '-' || c >= 0x80;
        if (!plain) return true;
    }
    return false;
}

std::string quoted(const std::string& s) {
    if (!needsQuotes(s)) return s;
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            // Only the quote, backslash, line break and tab are escaped; other bytes go through
            // unchanged.
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default: out.push_back(c);
        }
    }
    out.push_back('"');
    return out;
}

std::string dateText(const Date& date) {
    constexpr double referenceToUnix = 978307200.0;
    // floor moves a negative fraction to the earlier second; sinceReferenceDate 0 becomes
    // 978307200 and prints 2001-01-01 00:00:00 +0000, gmtime_r giving UTC to match the fixed
    // suffix.
    auto seconds = static_cast<std::time_t>(std::floor(date.sinceReferenceDate + referenceToUnix));
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S +0000", &tm);
    return buf;
}

std::string describe(const Value& value, bool nested);

struct Describer {
    bool nested;
    std::string operator()(const std::string& s) const { return nested ? quoted(s) : s; }
    std::string operator()(float f) const { return shortestText(f); }
    std::string operator()(double d) const { return shortestText(d); }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    // Booleans show as 1 and 0, like numbers.
    std::string operator()(bool b) const { return b ? "1" : "0"; }
    std::string operator()(const Date& d) const { return dateText(d); }
    std::string operator()(const Data& data) const {
        static const char digits[] = "0123456789abcdef";
        std::string out = "<";
        for (std::size_t i = 0; i < data.size(); ++i) {
            // A space after every four bytes: 01 02 03 04 05 shows as <01020304 05>.
            if (i > 0 && i % 4 == 0) out.push_back(' ');
            out.push_back(digits[data[i] >> 4]);
            out.push_back(digits[data[i] & 0xF]);
        }
        out.push_back('>');
        return out;
    }
    std::string operator()(const Array& array) const {
        if (array.empty()) return "()";
        std::string out = "( ";
        for (std::size_t i = 0; i < array.size(); ++i) {
            if (i > 0) out += ", ";
            out += describe(array[i], true);
        }
        out += " )";
        return out;
    }
    std::string operator()(const Dictionary& dict) const {
        if (dict.empty()) return "{}";
        std::string out = "{ ";
        // Keys are quoted by the same rule and each entry ends with "; ", so one entry gives { a =
        // 1; }.
        for (const auto& [key, value] : dict) out += quoted(key) + " = " + describe(value, true) + "; ";
        out.push_back('}');
        return out;
    }
};

std::string describe(const Value& value, bool nested) { return std::visit(Describer{nested}, value.storage()); }

}  // namespace

bool Value::isNumber() const {
    return std::holds_alternative<float>(v_) || std::holds_alternative<double>(v_) || std::holds_alternative<std::int64_t>(v_) ||
           std::holds_alternative<bool>(v_);
}

std::optional<double> Value::doubleValue() const {
    if (auto f = std::get_if<float>(&v_)) return static_cast<double>(*f);
    if (auto d = std::get_if<double>(&v_)) return *d;
    if (auto i = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*i);
    if (auto b = std::get_if<bool>(&v_)) return *b ? 1.0 : 0.0;
    // A string counts only when it parses whole: "3.5" gives 3.5, "3.5kg" nothing.
    if (auto s = std::get_if<std::string>(&v_)) {
        if (auto d = parseNumber<double>(*s)) return d;
    }
    return std::nullopt;
}

std::optional<float> Value::floatValue() const {
    if (auto f = std::get_if<float>(&v_)) return *f;
    // Text is parsed as single precision directly: a float's own text reads back bit-exact.
    if (auto s = std::get_if<std::string>(&v_)) {
        if (auto f = parseNumber<float>(*s)) return f;
    }
    // Any other number goes through double, so a double or a large integer is rounded to the
    // nearest float.
    if (auto d = doubleValue()) return static_cast<float>(*d);
    return std::nullopt;
}

std::optional<std::int64_t> Value::integerValue() const {
    if (auto i = std::get_if<std::int64_t>(&v_)) return *i;
    if (auto s = std::get_if<std::string>(&v_)) {
        // Integer text is parsed as an integer first so values beyond 2^53 keep every digit; "2.7"
        // fails that and goes through doubleValue and toInteger to 2.
        if (auto i = parseNumber<std::int64_t>(*s)) return i;
    }
    if (auto d = doubleValue()) return toInteger(*d);
    return std::nullopt;
}

std::optional<bool> Value::boolValue() const {
    if (auto b = std::get_if<bool>(&v_)) return *b;
    if (auto i = std::get_if<std::int64_t>(&v_)) return *i != 0;
    if (auto f = std::get_if<float>(&v_)) return *f != 0;
    if (auto d = std::get_if<double>(&v_)) return *d != 0;
    if (auto s = std::get_if<std::string>(&v_)) {
        auto t = trimmed(*s);
        if (equalsIgnoringCase(t, "yes") || equalsIgnoringCase(t, "true")) return true;
        if (equalsIgnoringCase(t, "no") || equalsIgnoringCase(t, "false")) return false;
        // After the words, matched without case, any number decides: " 2 " is true, "0.0" fails
        // the integer parse and gives false by double, "maybe" gives nothing.
        if (auto i = parseNumber<std::int64_t>(t)) return *i != 0;
        if (auto d = parseNumber<double>(t)) return *d != 0;
    }
    return std::nullopt;
}

std::string Value::description() const { return describe(*this, false); }

const Value* find(const Dictionary& dict, std::string_view key) {
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

std::string stringAt(const Dictionary& dict, std::string_view key) {
    const Value* v = find(dict, key);
    // Only a string counts: a number stored at key gives the empty string, as an absent key does.
    return v && v->asString() ? *v->asString() : std::string();
}

}  // namespace foundation
