/*
 * Holds the mode table and the quick-action table as constant arrays. Lookups scan the arrays in
 * order and return the first matching row, or null when none matches. of() turns a missing row
 * into an exception. nameOf() turns a missing row into the mode's bare number.
 */
#include "ModeRoutes.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace {

// Only this text's length is used, to cut the prefix off each link in route(). route() therefore
// expects every link to begin with it.
constexpr std::string_view kScheme = "torchlet://";

using enum LightMode;
constexpr auto screenLight = LightScreen::screenLight;
constexpr auto led = LightScreen::led;

// The order of the rows is the order modes() hands out. A lookup returns the first row that
// matches.
constexpr std::array<ModeRoute, 9> kModes{{
    {simple, screenLight, "torchlet://simple", "com.quorvane.torchlet.openSimple", "initSimpleMode", "simple", "screen-simple",
     "mode.Simple"},
    {color, screenLight, "torchlet://color", "com.quorvane.torchlet.openColor", "initColorMode", "color", "screen-color",
     "mode.Color"},
    {colorChanging, screenLight, "torchlet://colorchanginglamp", "com.quorvane.torchlet.openColorchanginglamp",
     "initColorChangingMode", "colorchanging", "screen-color-changing", "mode.LightChanging"},
    {lightGraffiti, screenLight, "torchlet://graffiti", "com.quorvane.torchlet.openGraffiti", "initLightGraffitiMode", "graffiti",
     "screen-graffiti", "mode.LightGraffiti"},
    {strobe, screenLight, "torchlet://stroboscope", "com.quorvane.torchlet.openStroboscope", "initStrobeMode", "stroboscope",
     "screen-strobe", "mode.Strobe"},
    {sos, screenLight, "torchlet://sos", "com.quorvane.torchlet.openSOS", "initSOSMode", "sos", "screen-sos", "mode.SOS"},
    {simpleLED, led, "torchlet://simple-led", "com.quorvane.torchlet.openSimple.LED", "initSimpleLEDMode", "simple-led",
     "led-simple", "mode.Simple.LED"},
    {strobeLED, led, "torchlet://stroboscope-led", "com.quorvane.torchlet.openStroboscope.LED", "initStrobeLEDMode",
     "stroboscope-led", "led-strobe", "mode.Strobe.LED"},
    {sosLED, led, "torchlet://sos-led", "com.quorvane.torchlet.openSOS.LED", "initSOSLEDMode", "sos-led", "led-sos",
     "mode.SOS.LED"},
}};

struct QuickAction {
    std::string_view type;
    LightMode mode;
};

// A quick action names only a mode. Its row is then found in the mode table, so it shares that
// row's link and texts.
constexpr std::array<QuickAction, 2> kQuickActions{{
    {"com.quorvane.torchlethd.screenmode", simple},
    {"com.quorvane.torchlethd.ledmode", simpleLED},
}};

// The field is chosen by member pointer and compared with ==. For string_view fields this compares
// the whole text, case included.
template <class Field, class Key>
const ModeRoute* findRow(Field ModeRoute::*field, const Key& key) {
    for (const auto& row : kModes)
        if (row.*field == key) return &row;
    return nullptr;
}

}  // namespace

std::string_view ModeRoute::route() const { return link.substr(kScheme.size()); }

namespace routes {

std::span<const ModeRoute> modes() { return kModes; }

const ModeRoute* forLink(std::string_view link) { return findRow(&ModeRoute::link, link); }
const ModeRoute* forActivityType(std::string_view type) { return findRow(&ModeRoute::activityType, type); }
const ModeRoute* forStartupMode(std::string_view startupMode) { return findRow(&ModeRoute::startupMode, startupMode); }
const ModeRoute* forMode(LightMode mode) { return findRow(&ModeRoute::mode, mode); }

const ModeRoute& of(LightMode mode) {
    if (const ModeRoute* row = forMode(mode)) return *row;
    // For example, a mode value of 7 has no row, so the call throws "no light mode numbered 7".
    throw std::invalid_argument("no light mode numbered " + std::to_string(std::to_underlying(mode)));
}

const ModeRoute* forQuickAction(std::string_view type) {
    for (const auto& action : kQuickActions)
        if (action.type == type) return forMode(action.mode);
    return nullptr;
}

// For example, a mode value of 0 has no row and is named "0".
std::string nameOf(LightMode mode) {
    if (const ModeRoute* row = forMode(mode)) return std::string(row->route());
    return std::to_string(std::to_underlying(mode));
}

}  // namespace routes
