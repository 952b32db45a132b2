#pragma once
#include <cstdint>
#include <optional>

namespace torchlet_widget_extension {

// The widget's background, as the timeline provider maps it from the configuration. Raw values 1 to 7 in
// one byte; equality and hashing go by them.
enum class BackgroundColor : std::uint8_t {
    system = 1,
    black,
    white,
    gradientPurple,
    gradientYellow,
    gradientBlue,
    gradientBlack,
};

// The case of a raw value 1 to 7; nothing for any other number.
std::optional<BackgroundColor> backgroundColorFromRawValue(std::int64_t raw);
constexpr std::uint8_t rawValue(BackgroundColor color) { return static_cast<std::uint8_t>(color); }

}  // namespace torchlet_widget_extension
