#pragma once
#include "LightMode.h"

#include "appintents/DisplayRepresentation.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>

// The nine light modes as the system offers them to shortcuts, LED modes first. Each case is one of the
// app's light modes and opens its launch link; raw values never reach the routing.
class AppMode {
public:
    enum Case : std::uint8_t { simpleLed, stroboscopeLed, sosLed, simple, color, colorchanginglamp, graffiti, stroboscope, sos };

    constexpr AppMode(Case c) : case_(c) {}

    // Exact text of one of the nine raw values, letter case included; nothing for any other string.
    static std::optional<AppMode> fromRawValue(std::string_view rawValue);
    static std::span<const AppMode> allCases();
    static const appintents::TypeDisplayRepresentation& typeDisplayRepresentation();
    static const std::unordered_map<AppMode, appintents::DisplayRepresentation>& caseDisplayRepresentations();

    Case value() const { return case_; }
    std::string_view rawValue() const;
    LightMode lightMode() const;
    // The text after "torchlet://" in the mode's launch link.
    std::string_view route() const;

    bool operator==(const AppMode& other) const { return rawValue() == other.rawValue(); }

private:
    Case case_;
};

template <>
struct std::hash<AppMode> {
    std::size_t operator()(const AppMode& mode) const noexcept { return std::hash<std::string_view>{}(mode.rawValue()); }
};
