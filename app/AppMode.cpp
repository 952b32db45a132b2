/*
 * Maps each AppMode case to a fixed row holding its raw value, light mode and symbol image. The
 * row is found by using the case's number as an index. Titles and launch routes are not stored
 * here; they are looked up in the routes table through the row's light mode. kAllCases lists the
 * cases in enum order, and both the raw-value search and the display dictionary walk it. The
 * display dictionary is built once and then shared.
 */
#include "AppMode.h"

#include "ModeRoutes.h"

#include <array>
#include <string>

namespace {

// The route and the title come from the mode's row in the routes table.
struct Row {
    std::string_view rawValue;
    LightMode mode;
    std::string_view image;
};

// Looked up as kRows[case_], so the rows must stay in the enum's order. Moving a row would give a
// case another mode's raw value, light mode and image.
constexpr std::array<Row, 9> kRows{{
    {"simpleLed", LightMode::simpleLED, "flashlight.on.fill"},
    {"stroboscopeLed", LightMode::strobeLED, "bolt"},
    {"sosLed", LightMode::sosLED, "lifepreserver"},
    {"simple", LightMode::simple, "iphone.gen3"},
    {"color", LightMode::color, "paintpalette"},
    {"colorchanginglamp", LightMode::colorChanging, "camera.filters"},
    {"graffiti", LightMode::lightGraffiti, "applepencil.and.scribble"},
    {"stroboscope", LightMode::strobe, "bolt"},
    {"sos", LightMode::sos, "lifepreserver"},
}};

// The subtitle tells an LED mode from the screen mode of the same name.
std::string subtitleKey(const ModeRoute& route) { return route.screen == LightScreen::led ? "mode.LED" : "mode.Screen"; }

constexpr std::array<AppMode, 9> kAllCases{
    AppMode::simpleLed,         AppMode::stroboscopeLed, AppMode::sosLed,      AppMode::simple, AppMode::color,
    AppMode::colorchanginglamp, AppMode::graffiti,       AppMode::stroboscope, AppMode::sos,
};

}  // namespace

// Linear scan with an exact comparison. "sosLed" matches the third case, while "SOSLed" or ""
// match none and give nullopt.
std::optional<AppMode> AppMode::fromRawValue(std::string_view rawValue) {
    for (AppMode mode : kAllCases)
        if (mode.rawValue() == rawValue) return mode;
    return std::nullopt;
}

std::span<const AppMode> AppMode::allCases() { return kAllCases; }

const appintents::TypeDisplayRepresentation& AppMode::typeDisplayRepresentation() {
    static const appintents::TypeDisplayRepresentation representation{{"appMode.title"}};
    return representation;
}

const std::unordered_map<AppMode, appintents::DisplayRepresentation>& AppMode::caseDisplayRepresentations() {
    // Made on first use under the function-local static's one-time guard; the same dictionary after that.
    static const auto representations = [] {
        std::unordered_map<AppMode, appintents::DisplayRepresentation> out;
        for (AppMode mode : kAllCases) {
            // The case number indexes the row table. For colorchanginglamp, value() is 5, giving
            // the row "colorchanginglamp" with LightMode::colorChanging.
            const Row& row = kRows[mode.value()];
            const ModeRoute& route = routes::of(row.mode);
            // The title key comes from the route, the subtitle is picked by the route's screen,
            // and the image is the row's symbol name. Each mode is inserted once, so emplace never
            // meets a duplicate key.
            out.emplace(mode, appintents::DisplayRepresentation{{std::string(route.titleKey)},
                                                                appintents::LocalizedStringResource{subtitleKey(route)},
                                                                appintents::DisplayImage{std::string(row.image), true}});
        }
        return out;
    }();
    return representations;
}

std::string_view AppMode::rawValue() const { return kRows[case_].rawValue; }

LightMode AppMode::lightMode() const { return kRows[case_].mode; }

// Goes through the light mode, so a case's link follows whatever the routes table holds for that
// mode.
std::string_view AppMode::route() const { return routes::of(lightMode()).route(); }
