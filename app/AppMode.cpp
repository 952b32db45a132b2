#include "AppMode.h"

#include <array>
#include <string>

namespace {

struct Row {
    std::string_view rawValue;
    std::string_view route;
    std::string_view titleKey;
    std::string_view subtitleKey;
    std::string_view image;
};

constexpr std::array<Row, 9> kRows{{
    {"simpleLed", "simple-led", "mode.Simple.LED", "mode.LED", "flashlight.on.fill"},
    {"stroboscopeLed", "stroboscope-led", "mode.Strobe.LED", "mode.LED", "bolt"},
    {"sosLed", "sos-led", "mode.SOS.LED", "mode.LED", "lifepreserver"},
    {"simple", "simple", "mode.Simple", "mode.Screen", "iphone.gen3"},
    {"color", "color", "mode.Color", "mode.Screen", "paintpalette"},
    {"colorchanginglamp", "colorchanginglamp", "mode.LightChanging", "mode.Screen", "camera.filters"},
    {"graffiti", "graffiti", "mode.LightGraffiti", "mode.Screen", "applepencil.and.scribble"},
    {"stroboscope", "stroboscope", "mode.Strobe", "mode.Screen", "bolt"},
    {"sos", "sos", "mode.SOS", "mode.Screen", "lifepreserver"},
}};

constexpr std::array<AppMode, 9> kAllCases{
    AppMode::simpleLed, AppMode::stroboscopeLed, AppMode::sosLed, AppMode::simple, AppMode::color,
    AppMode::colorchanginglamp, AppMode::graffiti, AppMode::stroboscope, AppMode::sos,
};

}  // namespace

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
            const Row& row = kRows[mode.value()];
            out.emplace(mode, appintents::DisplayRepresentation{{std::string(row.titleKey)},
                                                                appintents::LocalizedStringResource{std::string(row.subtitleKey)},
                                                                appintents::DisplayImage{std::string(row.image), true}});
        }
        return out;
    }();
    return representations;
}

std::string_view AppMode::rawValue() const { return kRows[case_].rawValue; }

std::string_view AppMode::route() const { return kRows[case_].route; }
