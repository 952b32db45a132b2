/*
 * Maps each widget family to its name and to its point size on the phone. Names are found by the
 * enum's numeric value, so kFamilyNames must list the families in the enum's order.
 */
#include "widgets/Family.h"

#include <array>

namespace widgets {
namespace {

constexpr std::array<const char*, 3> kFamilyNames = {"systemSmall", "systemMedium", "accessoryCircular"};

}  // namespace

std::string familyName(WidgetFamily family) { return kFamilyNames[static_cast<std::size_t>(family)]; }

// Linear search comparing whole strings, case-sensitive; any other name yields nothing.
std::optional<WidgetFamily> familyNamed(const std::string& name) {
    for (std::size_t i = 0; i < kFamilyNames.size(); ++i)
        if (name == kFamilyNames[i]) return static_cast<WidgetFamily>(i);
    return std::nullopt;
}

ui::Size familySize(WidgetFamily family) {
    switch (family) {
        case WidgetFamily::systemSmall: return {170, 170};
        case WidgetFamily::systemMedium: return {364, 170};
        case WidgetFamily::accessoryCircular: return {76, 76};
    }
    // Reached only for a value outside the enum; it yields a default-built size.
    return {};
}

}  // namespace widgets
