#pragma once
#include <expected>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace foundation {

// Moves a damaged file (or whatever stands in a file's place: a folder, a FIFO, a link) out of the way
// as "<file>.damaged-<n>", the first n not taken, so that nothing overwrites it; the new path, or why
// it could not be moved.
std::expected<std::filesystem::path, std::error_code> keepAside(const std::filesystem::path& file);

// Writes `bytes` (the damaged part of a file) to a new "<file>.damaged-<n>" beside it, named as keepAside
// names it.
std::expected<std::filesystem::path, std::error_code> writeAside(const std::filesystem::path& file,
                                                                 std::string_view bytes);

}  // namespace foundation
