#include "foundation/URL.h"

#include "foundation/Ascii.h"

namespace foundation {
namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of the scheme before its ':', or 0 when the text has none.
std::size_t schemeLength(const std::string& text) {
    if (text.empty() || !isLetter(text[0])) return 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == ':') return i;
        if (!isLetter(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return 0;
    }
    return 0;
}

}  // namespace

std::optional<URL> URL::fromString(const std::string& text) {
    for (unsigned char c : text) {
        if (c <= 0x20 || c == 0x7F) return std::nullopt;
    }
    if (schemeLength(text) == 0) return std::nullopt;
    return URL(text);
}

bool URL::sameScheme(const std::string& a, const std::string& b) { return equalsIgnoringCase(a, b); }

std::string URL::scheme() const { return text_.substr(0, schemeLength(text_)); }

std::string URL::host() const {
    std::size_t start = schemeLength(text_) + 1;
    if (text_.compare(start, 2, "//") != 0) return {};
    start += 2;
    std::size_t end = text_.find_first_of("/?#", start);
    std::string authority = text_.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (authority.starts_with('[')) {
        auto close = authority.find(']');
        return close == std::string::npos ? authority.substr(1) : authority.substr(1, close - 1);
    }
    if (auto colon = authority.find(':'); colon != std::string::npos) authority.erase(colon);
    return authority;
}

std::string URL::path() const {
    std::size_t start = schemeLength(text_) + 1;
    if (text_.compare(start, 2, "//") == 0) {
        start = text_.find_first_of("/?#", start + 2);
        if (start == std::string::npos) return {};
    }
    std::size_t end = text_.find_first_of("?#", start);
    return text_.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

URL URL::fileURLWithPath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text = "file://";
    for (unsigned char c : path) {
        if (c <= 0x20 || c >= 0x7F || c == '%' || c == '#' || c == '?') {
            text += '%';
            text += kHex[c >> 4];
            text += kHex[c & 15];
        } else {
            text += static_cast<char>(c);
        }
    }
    return URL(std::move(text));
}

std::optional<std::string> URL::filePath() const {
    if (!hasScheme("file")) return std::nullopt;
    if (const auto h = host(); !h.empty() && !equalsIgnoringCase(h, "localhost")) return std::nullopt;
    const std::string encoded = path();
    if (!encoded.starts_with('/')) return std::nullopt;
    std::string decoded;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        // A '%' without two hex digits after it stands for itself.
        if (encoded[i] != '%' || i + 2 >= encoded.size() || hexValue(encoded[i + 1]) < 0 || hexValue(encoded[i + 2]) < 0) {
            decoded += encoded[i];
            continue;
        }
        const char c = static_cast<char>(hexValue(encoded[i + 1]) * 16 + hexValue(encoded[i + 2]));
        if (c == '\0') return std::nullopt;
        decoded += c;
        i += 2;
    }
    return decoded;
}

}  // namespace foundation
