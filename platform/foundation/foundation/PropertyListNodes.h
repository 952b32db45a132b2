#pragma once
// Internal to the property-list code; not part of foundation's API.
#include "foundation/Value.h"

#include <plist/plist.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace foundation {

struct PlistNodeDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
// plist_t is a void*, hence the void element type.
using PlistNodePtr = std::unique_ptr<void, PlistNodeDeleter>;

// The caller owns the tree. `isDouble` marks each real node made from a double (true) or a float
// (false), since libplist itself no longer tells them apart.
plist_t makePlistNode(const Value& value, std::map<plist_t, bool>& isDouble);

// The byte width of each real of a parsed list: 8 for an XML list; for a binary one, read from its bytes
// when the first real is met, since most lists hold none.
class RealWidths {
public:
    RealWidths() = default;
    RealWidths(const std::string& binary, plist_t root) : binary_(&binary), root_(root) {}
    unsigned of(plist_t node);

private:
    const std::string* binary_ = nullptr;
    plist_t root_ = nullptr;
    std::optional<std::map<plist_t, unsigned>> widths_;
};

// Reals 4 bytes wide come back as floats, all others as doubles; nodes of no known type are left out.
std::optional<Value> makePlistValue(plist_t node, RealWidths& widths, int depth);

}  // namespace foundation
