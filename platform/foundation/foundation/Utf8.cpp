/*
 * Checks, repairs, escapes and converts UTF-8 text, with sequenceAt as the single decoder under
 * all of it. sequenceAt reads one sequence under the strict rules and, for an ill-formed one, says
 * how many bytes one U+FFFD should stand for. The validity check and the repair step through text
 * by those lengths, the printable pair adds a control-character test through printableAt, and the
 * UTF-16 conversions split and join surrogate pairs, putting U+FFFD where input is ill-formed or
 * unpaired.
 */
#include "foundation/Utf8.h"

#include <cstdint>
#include <cstring>

namespace foundation {
namespace {

// Put in place of an ill-formed piece or an unpaired surrogate.
constexpr char32_t kReplacement = 0xFFFD;

// The length of the well-formed sequence at `i` (1 to 4), with its code point in `c`; 0 when it is
// ill-formed, with `bad` the length of its maximal ill-formed piece (what one U+FFFD replaces).
// Overlong forms, surrogates and values above U+10FFFF are ill-formed.
std::size_t sequenceAt(std::string_view s, std::size_t i, char32_t& c, std::size_t& bad) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    bad = 1;
    if (b0 < 0x80) {
        c = b0;
        return 1;
    }
    std::size_t n;
    // The range allowed for the second byte, narrowed after E0 and F0 against overlong forms,
    // after ED against surrogates and after F4 to stay at or below U+10FFFF. E.g. ED A0 80 would
    // be U+D800: A0 is above 9F, so the result is 0 with bad = 1.
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) n = 2, c = b0 & 0x1F;
    else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3, c = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4, c = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        // C0, C1, F5 to FF and a lone continuation byte (80 to BF) never start a sequence.
        return 0;
    }
    for (std::size_t k = 1; k < n; ++k) {
        // A sequence cut off by the end of the text is ill-formed; bad already counts the bytes
        // accepted, so a trailing E2 82 is one piece of two bytes.
        if (i + k >= s.size()) return 0;
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return 0;
        c = (c << 6) | (b & 0x3F);
        bad = k + 1;
    }
    return n;
}

// The length of the printable character at `i`, 0 when it must be escaped.
std::size_t printableAt(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (isPlainAscii(std::uint8_t{b})) return 1;
    if (b < 0x80) return 0;
    char32_t c;
    std::size_t bad;
    const std::size_t n = sequenceAt(s, i, c, bad);
    // Ill-formed bytes and the C1 controls U+0080 to U+009F (C2 80 to C2 9F) give 0.
    return n > 0 && c > 0x9F ? n : 0;
}

}  // namespace

bool isPrintable(std::string_view text) {
    for (std::size_t i = 0, n; i < text.size(); i += n) {
        // Plain stretches are taken eight bytes at a time.
        std::uint64_t x;
        // memcpy avoids an unaligned load; when a block is not all plain the loop falls back to
        // one character, so a multi-byte character across the block's end is still read whole.
        if (text.size() - i >= 8 && (std::memcpy(&x, text.data() + i, 8), isPlainAscii(x))) {
            n = 8;
            continue;
        }
        if ((n = printableAt(text, i)) == 0) return false;
    }
    return true;
}

std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t n = printableAt(text, i)) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        const auto b = static_cast<unsigned char>(text[i++]);
        // One byte escaped at a time, so an ill-formed three-byte piece gives three escapes; "a",
        // line break, "b" gives a\x0Ab.
        out += {'\\', 'x', kHex[b >> 4], kHex[b & 0xF]};
    }
    return out;
}

bool isValidUtf8(std::string_view text) {
    char32_t c;
    std::size_t bad;
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {  // most text is ASCII
            ++i;
            continue;
        }
        std::size_t n = sequenceAt(text, i, c, bad);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string repairedUtf8(std::string_view text) {
    // Valid text, the usual case, is copied without the rebuild below.
    if (isValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    char32_t c;
    std::size_t bad;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = sequenceAt(text, i, c, bad);
        if (n > 0) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            appendUtf8(out, kReplacement);
            // Skips the whole maximal piece: for 41 E2 82 42 the E2 82 pair fails at 42 with bad =
            // 2, giving A, one U+FFFD, B.
            i += bad;
        }
    }
    return out;
}

// Encodes by magnitude alone with no check for surrogates or values above U+10FFFF; callers in
// this file pass U+FFFD in their place.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::u16string toUtf16(std::string_view validText) {
    std::u16string out;
    out.reserve(validText.size());
    char32_t c;
    std::size_t bad;
    for (std::size_t i = 0; i < validText.size();) {
        std::size_t n = sequenceAt(validText, i, c, bad);
        // Ill-formed input is not rejected: each maximal piece becomes U+FFFD, as in repairedUtf8.
        if (n == 0) {
            c = kReplacement;
            n = bad;
        }
        i += n;
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            // U+1F600 minus 0x10000 is 0xF600, giving D800 + 0x3D = D83D and DC00 + 0x200 = DE00.
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        }
    }
    return out;
}

std::string fromUtf16(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            // An unpaired surrogate, high or low, becomes one U+FFFD per unit.
            appendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? kReplacement : u);
        }
    }
    return out;
}

}  // namespace foundation
