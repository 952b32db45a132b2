#pragma once
#include "foundation/Failure.h"

#include <filesystem>
#include <string_view>

namespace foundation {

// Moves a damaged file (or whatever stands in a file's place: a folder, a FIFO, a link) out of the way
// as "<file>.damaged-<n>", the first n not taken, so that nothing overwrites it; the new path, or why
// it could not be moved (the failure's text is the system's reason: "Permission denied").
[[nodiscard]] Expected<std::filesystem::path> keepAside(const std::filesystem::path& file);

// Writes `bytes` (the damaged part of a file) to a new "<file>.damaged-<n>" beside it, named as keepAside
// names it.
[[nodiscard]] Expected<std::filesystem::path> writeAside(const std::filesystem::path& file, std::string_view bytes);

}  // namespace foundation
