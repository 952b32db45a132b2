#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// A colour as model value: red, green, blue and alpha from 0 to 1.
struct Color {
    double red = 0, green = 0, blue = 0, alpha = 1;

    static Color rgb(double r, double g, double b, double a = 1) { return {r, g, b, a}; }
    static Color hsb(double hue, double saturation, double brightness, double alpha = 1);
    static Color whiteLevel(double white, double alpha = 1) { return {white, white, white, alpha}; }
    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
    // "#RRGGBB" or "#RRGGBBAA"; nothing for any other text.
    static std::optional<Color> fromHex(std::string_view text);

    Color withAlpha(double a) const { return {red, green, blue, a}; }
    // "#RRGGBB", with "AA" added when not opaque.
    std::string hex() const;
    bool operator==(const Color&) const = default;
};

}  // namespace ui
