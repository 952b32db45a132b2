#pragma once
// Internal to the property-list code; not part of foundation's API.
#include "foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// Deeper files are damaged and deeper values are not written: the readers recurse, and nothing an app
// keeps nests anywhere near this far.
constexpr int kMaxPropertyListDepth = 512;

// Nothing when the bytes are not a sound property list of that format. Text comes back as valid
// UTF-8 (ill-formed pieces become U+FFFD), so whatever is read can be written again.
std::optional<Value> readBinaryPropertyList(std::string_view bytes);
std::optional<Value> readXmlPropertyList(std::string_view text);

// Empty when the value nests deeper than the readers take. Text that is not valid UTF-8 is written
// repaired, as repairedUtf8 does it.
std::string writeBinaryPropertyList(const Value& value);
std::string writeXmlPropertyList(const Value& value);

// Whether a value standing at `level` (the root is at 1) nests no deeper than the readers take.
bool withinPropertyListDepth(const Value& value, int level = 1);

}  // namespace foundation
