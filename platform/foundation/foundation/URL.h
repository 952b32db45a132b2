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
    std::string host() const;  // empty when none
    std::string path() const;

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
