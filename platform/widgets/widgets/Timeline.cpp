/*
 * Turns a reload policy into text; an `after` policy adds its date, converted to seconds and
 * formatted.
 */
#include "widgets/Timeline.h"

#include "widgets/Color.h"

namespace widgets {

std::string TimelineReloadPolicy::description() const {
    switch (kind_) {
        case Kind::atEnd: return "at end";
        case Kind::after: return "after " + formatNumber(foundation::toSeconds(date_));
        case Kind::never: return "never";
    }
    return "";
}

}  // namespace widgets
