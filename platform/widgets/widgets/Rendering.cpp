/*
 * Converts appearances to and from their names, and derives the colour scheme and rendering mode a
 * widget is drawn with.
 */
#include "widgets/Rendering.h"

namespace widgets {

std::string appearanceName(Appearance appearance) {
    switch (appearance) {
        case Appearance::light: return "light";
        case Appearance::dark: return "dark";
        case Appearance::tinted: return "tinted";
    }
    // Reached only by a value outside the three enumerators, which reads as light.
    return "light";
}

std::optional<Appearance> appearanceNamed(const std::string& name) {
    // Names must match exactly, so "Dark" gives nullopt.
    for (auto a : {Appearance::light, Appearance::dark, Appearance::tinted})
        if (name == appearanceName(a)) return a;
    return std::nullopt;
}

ColorScheme colorScheme(Appearance appearance) {
    // Tinted builds its views in the dark scheme.
    return appearance == Appearance::light ? ColorScheme::light : ColorScheme::dark;
}

WidgetRenderingMode renderingMode(WidgetFamily family, Appearance appearance) {
    // Checked first, so a circular accessory is vibrant even when tinted.
    if (family == WidgetFamily::accessoryCircular) return WidgetRenderingMode::vibrant;
    return appearance == Appearance::tinted ? WidgetRenderingMode::accented : WidgetRenderingMode::fullColor;
}

}  // namespace widgets
