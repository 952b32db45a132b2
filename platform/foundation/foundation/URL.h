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

    bool operator==(const URL&) const = default;

private:
    explicit URL(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

}  // namespace foundation
