#pragma once
#include <expected>
#include <filesystem>
#include <system_error>

namespace foundation {

// Moves a damaged file out of the way as "<file>.damaged-<n>", the first n not taken, so that nothing
// overwrites it; the new path, or why it could not be moved.
std::expected<std::filesystem::path, std::error_code> keepAside(const std::filesystem::path& file);

}  // namespace foundation
