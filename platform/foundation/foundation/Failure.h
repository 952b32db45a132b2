#pragma once
#include <expected>
#include <filesystem>
#include <string>
#include <utility>

namespace foundation {

// Why something the platform was asked to do did not happen. Every function of the platform that can
// fail returns std::expected<T, Failure> (Expected<T>) and is [[nodiscard]]. What is no failure but an
// answer (no file: an empty store; a damaged file kept aside) is part of the value.
struct Failure {
    // What a log line says of it; for a file, the words that follow its name ("cannot be read
    // (Permission denied)", "is a folder, not a file") unless the function says otherwise.
    std::string what;
    std::filesystem::path path;  // the file concerned, when one is
    int error = 0;               // the errno, when the system gave one
    bool operator==(const Failure&) const = default;
};

template <class T = void>
using Expected = std::expected<T, Failure>;

// The failure as an unexpected value, for `return fail(...)` in a function returning Expected.
inline std::unexpected<Failure> fail(std::string what, std::filesystem::path path = {}, int error = 0) {
    return std::unexpected(Failure{std::move(what), std::move(path), error});
}

}  // namespace foundation
