#pragma once
// Internal to the property-list code; not part of foundation's API.
#include "foundation/Value.h"

#include <plist/plist.h>

#include <map>
#include <memory>
#include <optional>

namespace foundation {

struct PlistNodeDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
// plist_t is a void*, hence the void element type.
using PlistNodePtr = std::unique_ptr<void, PlistNodeDeleter>;

// The caller owns the tree. `isDouble` marks each real node made from a double (true) or a float
// (false), since libplist itself no longer tells them apart.
plist_t makePlistNode(const Value& value, std::map<plist_t, bool>& isDouble);

// Reals whose width in `widths` is 4 come back as floats, all others as doubles; nodes of no
// known type are left out.
std::optional<Value> makePlistValue(plist_t node, const std::map<plist_t, unsigned>& widths, int depth);

}  // namespace foundation
