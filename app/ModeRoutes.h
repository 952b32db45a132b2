#pragma once
#include "LightMode.h"

#include <span>
#include <string>
#include <string_view>

// The one table of the light modes: for each mode, the light screen that runs it and every text that
// names it on the way in (launch link, user-activity type, in-app notification, start-up setting) and
// on the way out (analytics item name, the donated activity's title). The launch handler, the routing
// handlers, both light screens, the mode menu and the app intents read it.
struct ModeRoute {
    LightMode mode;
    LightScreen screen;
    std::string_view link;          // "torchlet://simple"
    std::string_view activityType;  // "com.quorvane.torchlet.openSimple"
    std::string_view notification;  // "initSimpleMode"
    std::string_view startupMode;   // "simple": the value of `startup_mode` that names this mode
    std::string_view itemName;      // "screen-simple": "item_name" of the mode start's "view_item"
    std::string_view titleKey;      // "mode.Simple", the donated activity's title

    // The text after "torchlet://" in the link ("sos-led"); also the mode's name in the simulator.
    std::string_view route() const;
};

namespace routes {

// The start-up setting that names no mode: the LED screen where the camera has a flash or a torch,
// else the screen light, each in its simple mode.
inline constexpr std::string_view kAutoStartupMode = "auto";

// Screen-light modes first (simple, colour, colour-changing lamp, graffiti, stroboscope, SOS), then the LED modes.
std::span<const ModeRoute> modes();

// Whole-text, case-sensitive matches; nothing when no row matches.
const ModeRoute* forLink(std::string_view absoluteLink);
const ModeRoute* forActivityType(std::string_view type);
const ModeRoute* forStartupMode(std::string_view startupMode);
// The mode a home-screen quick action starts.
const ModeRoute* forQuickAction(std::string_view type);
// Nothing for a value that names no mode (a light screen's mode before its first start).
const ModeRoute* forMode(LightMode mode);
// The row of a mode the code names: every enumerator has one.
const ModeRoute& of(LightMode mode);

// How the simulator names a mode: its route, or the bare number for a value that names no mode.
std::string nameOf(LightMode mode);

}  // namespace routes
