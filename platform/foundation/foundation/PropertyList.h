#pragma once
#include "foundation/Value.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace foundation {

enum class PlistFormat { xml, binary };

// Property-list files through libplist. Reading accepts both formats; nothing comes back from a
// missing or damaged file.
std::optional<Value> readPropertyList(const std::filesystem::path& file);
std::optional<Value> parsePropertyList(const std::string& bytes);
std::string serializePropertyList(const Value& value, PlistFormat format);
// Writes atomically: a temporary file beside the target, then a rename.
bool writePropertyList(const std::filesystem::path& file, const Value& value, PlistFormat format);
// Moves a damaged file out of the way as "<file>.damaged-<n>", the first such name not taken, so that
// nothing overwrites it; the new name, or nothing with `ec` set when it cannot be moved.
std::optional<std::filesystem::path> keepDamagedFileAside(const std::filesystem::path& file, std::error_code& ec);

}  // namespace foundation
