/*
 * Turns a stored number back into a background case.
 */
#include "BackgroundColor.h"

namespace torchlet_widget_extension {

std::optional<BackgroundColor> backgroundColorFromRawValue(std::int64_t raw) {
    // This works only because the cases run from 1 to 7 without gaps.
    if (raw < rawValue(BackgroundColor::system) || raw > rawValue(BackgroundColor::gradientBlack)) return std::nullopt;
    return static_cast<BackgroundColor>(raw);
}

}  // namespace torchlet_widget_extension
