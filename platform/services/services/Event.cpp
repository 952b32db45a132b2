/*
 * Renders an event and its parameters as one line of text. Strings appear as they are, booleans as
 * true or false, numbers through std::to_chars, and other values through their own description.
 */
#include "services/Event.h"

#include <charconv>
#include <type_traits>

namespace services {

namespace {

template <class Number>
std::string shortest(Number n) {
    char buf[64];
    // Without a format or precision, to_chars writes the shortest text that reads back to the same
    // value; 64 bytes hold any integer or double written that way.
    auto result = std::to_chars(buf, buf + sizeof buf, n);
    return std::string(buf, result.ptr);
}

}  // namespace

std::string describeParameter(const foundation::Value& value) {
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) return v;
            else if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
            else if constexpr (std::is_arithmetic_v<T>) return shortest(v);
            else return value.description();
        },
        value.storage());
}

std::string describeEvent(std::string_view name, const foundation::Dictionary& parameters) {
    std::string text(name);
    for (const auto& [key, value] : parameters) {
        text.push_back(' ');
        text.append(key);
        text.push_back('=');
        text.append(describeParameter(value));
    }
    return text;
}

}  // namespace services
