#pragma once
// Letter case as the system's names (schemes, hosts, keywords) know it: ASCII only, whatever the locale.
#include <string>
#include <string_view>

namespace foundation {

constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

inline std::string asciiLowercased(std::string s) {
    for (char& c : s) c = asciiLower(c);
    return s;
}

}  // namespace foundation
