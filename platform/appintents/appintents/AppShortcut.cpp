/*
 * Maps each tile colour to its name by the enumerator's position in a table listing the sixteen
 * colours in declaration order.
 */
#include "appintents/AppShortcut.h"

#include <array>

namespace appintents {

std::string_view name(ShortcutTileColor color) {
    static constexpr std::array<std::string_view, 16> kNames{
        "red",  "tangerine", "orange", "yellow", "lime",  "grassGreen", "teal",      "lightBlue",
        "navy", "blue",      "purple", "pink",   "grape", "lightGray",  "grayBrown", "grayGreen",
    };
    return kNames[static_cast<std::size_t>(color)];
}

}  // namespace appintents
