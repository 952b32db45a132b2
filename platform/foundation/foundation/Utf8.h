#pragma once
#include <string>
#include <string_view>

namespace foundation {

// Text is UTF-8 throughout; these keep it so where bytes come from outside.

bool isValidUtf8(std::string_view text);
// Each maximal ill-formed piece becomes U+FFFD; valid text comes back unchanged.
std::string repairedUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t c);

// Valid UTF-8 to UTF-16 code units and back; an unpaired surrogate reads as U+FFFD.
std::u16string toUtf16(std::string_view validText);
std::string fromUtf16(std::u16string_view units);

}  // namespace foundation
