#pragma once
#include "foundation/Failure.h"
#include "foundation/Value.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace foundation {

enum class PlistFormat { xml, binary };

// Property-list files, binary ("bplist00") or XML, read and written by our own code. Reading accepts
// both formats; it fails for a missing file ("is missing", ENOENT), something that is not a regular file
// ("is a folder, not a file"), one that cannot be read, and a damaged one or one nested deeper than any
// app's, 512 levels ("is damaged"). Text always comes back as valid UTF-8, NULs included, so whatever is
// read can be written again unchanged.
[[nodiscard]] Expected<Value> readPropertyList(const std::filesystem::path& file);
[[nodiscard]] Expected<Value> parsePropertyList(std::string_view bytes);
// Empty for a value nested deeper than a reader takes.
std::string serializePropertyList(const Value& value, PlistFormat format);
// The bytes to store, or why the value cannot be stored (nested deeper than a reader takes).
[[nodiscard]] Expected<std::string> storablePropertyList(const Value& value, PlistFormat format);
// Writes atomically: a temporary file beside the target, then a rename. Not flushed to the disk: a
// phone's store promises that a save is whole or absent, not that it outlives a power cut. The failure
// says why, for a log line.
[[nodiscard]] Expected<> writePropertyList(const std::filesystem::path& file, const Value& value, PlistFormat format);

// A long list that changes an item at a time is written again without writing every item again: the XML
// of one item of an array that the root dictionary holds under a key (empty when it nests too deeply), and
// the XML property list of such items, as serializePropertyList writes Dictionary{{key, Array{items}}}.
std::string xmlListItem(const Value& item);
std::string xmlPropertyListOfList(std::string_view key, std::span<const std::string> items);

// The value with every string and key that is not valid UTF-8 repaired (ill-formed pieces become
// U+FFFD): what a file will give back for it.
Value withValidText(const Value& value);

}  // namespace foundation
