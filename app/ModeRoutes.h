#pragma once
#include <span>
#include <string_view>

// The one table that ties the entry points to the light modes: launch links, user-activity types and
// the in-app notifications that start each mode. The launch handler, the routing handlers and both
// light screens' activity donations read it.
enum class LightScreen { screenLight, led };

struct ModeRoute {
    int mode;                   // screen-light mode 1-6, LED mode 10-12
    LightScreen screen;
    std::string_view link;          // "torchlet://simple"
    std::string_view activityType;  // "com.quorvane.torchlet.openSimple"
    std::string_view notification;  // "initSimpleMode"
    std::string_view titleKey;      // "mode.Simple", the donated activity's title
};

struct QuickActionRoute {
    std::string_view type;
    LightScreen screen;
    std::string_view notification;
};

namespace routes {

// Screen-light modes first (simple, colour, colour-changing lamp, graffiti, stroboscope, SOS), then the LED modes.
std::span<const ModeRoute> modes();
std::span<const QuickActionRoute> quickActions();

// Whole-text, case-sensitive matches; nothing when no row matches.
const ModeRoute* forLink(std::string_view absoluteLink);
const ModeRoute* forActivityType(std::string_view type);
const ModeRoute* forMode(int mode);
const QuickActionRoute* forQuickAction(std::string_view type);

}  // namespace routes
