#include "ModeRoutes.h"

#include <array>

namespace routes {

namespace {

constexpr std::array<ModeRoute, 9> kModes{{
    {1, LightScreen::screenLight, "torchlet://simple", "com.quorvane.torchlet.openSimple", "initSimpleMode", "mode.Simple"},
    {2, LightScreen::screenLight, "torchlet://color", "com.quorvane.torchlet.openColor", "initColorMode", "mode.Color"},
    {3, LightScreen::screenLight, "torchlet://colorchanginglamp", "com.quorvane.torchlet.openColorchanginglamp",
     "initColorChangingMode", "mode.LightChanging"},
    {4, LightScreen::screenLight, "torchlet://graffiti", "com.quorvane.torchlet.openGraffiti", "initLightGraffitiMode",
     "mode.LightGraffiti"},
    {5, LightScreen::screenLight, "torchlet://stroboscope", "com.quorvane.torchlet.openStroboscope", "initStrobeMode",
     "mode.Strobe"},
    {6, LightScreen::screenLight, "torchlet://sos", "com.quorvane.torchlet.openSOS", "initSOSMode", "mode.SOS"},
    {10, LightScreen::led, "torchlet://simple-led", "com.quorvane.torchlet.openSimple.LED", "initSimpleLEDMode",
     "mode.Simple.LED"},
    {11, LightScreen::led, "torchlet://stroboscope-led", "com.quorvane.torchlet.openStroboscope.LED", "initStrobeLEDMode",
     "mode.Strobe.LED"},
    {12, LightScreen::led, "torchlet://sos-led", "com.quorvane.torchlet.openSOS.LED", "initSOSLEDMode", "mode.SOS.LED"},
}};

constexpr std::array<QuickActionRoute, 2> kQuickActions{{
    {"com.quorvane.torchlethd.screenmode", LightScreen::screenLight, "initSimpleMode"},
    {"com.quorvane.torchlethd.ledmode", LightScreen::led, "initSimpleLEDMode"},
}};

template <class Row, std::size_t N, class Key>
const Row* findRow(const std::array<Row, N>& rows, Key key) {
    for (const auto& row : rows)
        if (key(row)) return &row;
    return nullptr;
}

}  // namespace

std::span<const ModeRoute> modes() { return kModes; }
std::span<const QuickActionRoute> quickActions() { return kQuickActions; }

const ModeRoute* forLink(std::string_view link) {
    return findRow(kModes, [&](const ModeRoute& r) { return r.link == link; });
}
const ModeRoute* forActivityType(std::string_view type) {
    return findRow(kModes, [&](const ModeRoute& r) { return r.activityType == type; });
}
const ModeRoute* forMode(int mode) {
    return findRow(kModes, [&](const ModeRoute& r) { return r.mode == mode; });
}
const QuickActionRoute* forQuickAction(std::string_view type) {
    return findRow(kQuickActions, [&](const QuickActionRoute& r) { return r.type == type; });
}

}  // namespace routes
