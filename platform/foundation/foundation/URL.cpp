#include "foundation/URL.h"

#include "foundation/Ascii.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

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

// An IPv4 address as the resolver reads a number: one to four parts, each decimal, octal (a leading 0)
// or hex (0x); the last part fills the bytes that are left. Nothing when `text` is no such number.
std::optional<std::uint32_t> ipv4Address(std::string_view text) {
    std::uint64_t parts[4];
    std::size_t count = 0;
    for (std::size_t start = 0;; ++count) {
        if (count == 4) return std::nullopt;
        const std::size_t end = std::min(text.find('.', start), text.size());
        std::string_view part = text.substr(start, end - start);
        int base = 10;
        if (part.size() > 1 && part[0] == '0' && (part[1] == 'x' || part[1] == 'X')) {
            base = 16;
            part.remove_prefix(2);
        } else if (part.size() > 1 && part[0] == '0') {
            base = 8;
            part.remove_prefix(1);
        }
        if (part.empty()) return std::nullopt;
        std::uint64_t value = 0;
        for (char c : part) {
            const int digit = hexValue(c);
            if (digit < 0 || digit >= base || value > 0xFFFFFFFFu) return std::nullopt;
            value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        }
        parts[count] = value;
        if (end == text.size()) break;
        start = end + 1;
    }
    ++count;
    std::uint32_t address = 0;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        if (parts[i] > 0xFF) return std::nullopt;
        address |= static_cast<std::uint32_t>(parts[i]) << (24 - 8 * i);
    }
    const std::uint64_t room = count == 1 ? 0xFFFFFFFFu : (std::uint64_t{1} << (8 * (5 - count))) - 1;
    if (parts[count - 1] > room) return std::nullopt;
    return address | static_cast<std::uint32_t>(parts[count - 1]);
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

// Where the authority (user, host, port) lies: after "//", or for http and https after one to three
// slashes, as the loader (libcurl) reads them; npos for both when there is none. It ends at the path,
// query or fragment.
struct Span {
    std::size_t start, end;
};
Span authority(const std::string& text) {
    const std::size_t length = schemeLength(text);
    const std::string_view scheme = std::string_view(text).substr(0, length);
    const bool lenient = equalsIgnoringCase(scheme, "http") || equalsIgnoringCase(scheme, "https");
    std::size_t start = length + 1, slashes = 0;
    while (slashes < 3 && start + slashes < text.size() && text[start + slashes] == '/') ++slashes;
    if (slashes < (lenient ? 1u : 2u)) return {std::string::npos, std::string::npos};
    start += lenient ? slashes : 2;
    return {start, std::min(text.find_first_of("/?#", start), text.size())};
}

// "%XX" as the byte it stands for; a '%' without two hex digits after it stands for itself.
std::string percentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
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
    const auto [start, end] = authority(text_);
    if (start == std::string::npos) return {};
    std::string_view hostAndPort = std::string_view(text_).substr(start, end - start);
    if (auto at = hostAndPort.rfind('@'); at != std::string::npos) hostAndPort.remove_prefix(at + 1);
    if (hostAndPort.starts_with('[')) {  // an IPv6 address, whose '%' starts a zone rather than an escape
        auto close = hostAndPort.find(']');
        return std::string(close == std::string::npos ? hostAndPort.substr(1) : hostAndPort.substr(1, close - 1));
    }
    return percentDecoded(hostAndPort.substr(0, hostAndPort.find(':')));
}

bool URL::hostIsLoopback() const {
    const std::string h = host();
    if (equalsIgnoringCase(h, "localhost") || h == "::1") return true;
    const auto address = ipv4Address(h);
    return address && (*address >> 24) == 127;
}

std::string URL::path() const {
    std::size_t start = authority(text_).end;
    if (start == std::string::npos) start = schemeLength(text_) + 1;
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
    const std::string decoded = percentDecoded(path());
    if (!decoded.starts_with('/') || decoded.find('\0') != std::string::npos) return std::nullopt;
    return decoded;
}

}  // namespace foundation
