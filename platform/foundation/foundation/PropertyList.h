#pragma once
#include "foundation/Value.h"

#include <filesystem>
#include <optional>
#include <string>

namespace foundation {

enum class PlistFormat { xml, binary };

// Property-list files through libplist. Reading accepts both formats; nothing comes back from a
// missing or damaged file.
std::optional<Value> readPropertyList(const std::filesystem::path& file);
std::optional<Value> parsePropertyList(const std::string& bytes);
std::string serializePropertyList(const Value& value, PlistFormat format);
// Writes atomically: a temporary file beside the target, then a rename.
bool writePropertyList(const std::filesystem::path& file, const Value& value, PlistFormat format);

}  // namespace foundation
