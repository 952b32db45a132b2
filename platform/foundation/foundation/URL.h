#pragma once
#include <optional>
#include <string>

namespace foundation {

// A link, kept exactly as given: routing compares the whole absolute text.
class URL {
public:
    // Nothing when `text` is no URL (no scheme followed by ':', or blanks/control characters inside).
    static std::optional<URL> fromString(const std::string& text);

    const std::string& absoluteString() const { return text_; }
    std::string scheme() const;
    // Whether the scheme is `scheme`, compared without letter case as the system does.
    bool hasScheme(const std::string& scheme) const { return sameScheme(this->scheme(), scheme); }
    static bool sameScheme(const std::string& a, const std::string& b);
    // Empty when none; percent-decoded, but for an IPv6 address (given without its brackets). For http and
    // https the host may follow one to three slashes, as their loader reads them ("http:/127.0.0.1/").
    std::string host() const;
    std::string path() const;
    // Whether the host is this machine: "localhost", "::1", or an IPv4 address in 127.0.0.0/8 in any
    // form the system's resolver takes as a number ("127.0.0.1", "127.1", "0x7f.1", "2130706433").
    bool hostIsLoopback() const;

    // A file link to the absolute `path`: what a link may not hold as it is (blanks, controls, '%', '#',
    // '?', bytes past ASCII) percent-encoded.
    static URL fileURLWithPath(const std::string& path);
    // The path a file link names, percent-decoded; nothing when this is no file link of this machine (a
    // host other than none or "localhost"), or its path is not absolute or holds an encoded NUL.
    std::optional<std::string> filePath() const;

    bool operator==(const URL&) const = default;

private:
    explicit URL(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

}  // namespace foundation
