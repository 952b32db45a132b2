#include "foundation/URL.h"

#include "foundation/Ascii.h"

namespace foundation {
namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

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

}  // namespace foundation
