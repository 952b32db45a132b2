#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

// Text is UTF-8 throughout; these keep it so where bytes come from outside.

bool isValidUtf8(std::string_view text);
// Each maximal ill-formed piece becomes U+FFFD; valid text comes back unchanged.
std::string repairedUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t c);

// Text from outside shown on one line: control characters (a line break, a NUL, U+0080 to U+009F) and
// bytes that are not UTF-8 become \xNN, one for each byte; all else stays as it is.
bool isPrintable(std::string_view text);
std::string printable(std::string_view text);

// Whether every byte of these (one, four, eight...) is printable ASCII (0x20 to 0x7E), as most text is:
// for text looked at several bytes at a time.
template <std::unsigned_integral Bytes>
constexpr bool isPlainAscii(Bytes x) {
    constexpr auto ones = static_cast<Bytes>(0x0101010101010101);
    // A high bit set in a byte: the byte is below 0x20, or 0x7F or above.
    return (((x - 0x20 * ones) | (x + ones) | x) & (0x80 * ones)) == 0;
}

// Valid UTF-8 to UTF-16 code units and back; an unpaired surrogate reads as U+FFFD.
std::u16string toUtf16(std::string_view validText);
std::string fromUtf16(std::u16string_view units);

}  // namespace foundation
