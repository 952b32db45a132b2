/*
 * A colour keeps its kind, its grey level or catalogue name, and an opacity factor; resolved turns
 * it into RGBA for a scheme and catalogue, and description prints it with formatNumber.
 */
#include "widgets/Color.h"

#include "widgets/AssetCatalog.h"

#include <cmath>
#include <cstdio>

namespace widgets {

Color Color::grey(double white) {
    Color c(Kind::grey);
    c.level_ = white;
    return c;
}

Color Color::named(std::string name) {
    Color c(Kind::named);
    c.name_ = std::move(name);
    return c;
}

Color Color::opacity(double value) const {
    Color c = *this;
    // Opacities multiply: 0.5 applied twice gives 0.25, and clear stays at 0 whatever follows.
    c.opacity_ *= value;
    return c;
}

ui::Color Color::resolved(ColorScheme scheme, const AssetCatalog& catalog) const {
    const bool dark = scheme == ColorScheme::dark;
    ui::Color base;
    switch (kind_) {
        case Kind::white: base = ui::Color::white(); break;
        case Kind::black: base = ui::Color::black(); break;
        case Kind::grey: base = ui::Color::whiteLevel(level_); break;
        case Kind::systemBackground: base = dark ? ui::Color::black() : ui::Color::white(); break;
        case Kind::label: base = dark ? ui::Color::white() : ui::Color::black(); break;
        // A name the catalogue lacks resolves to clear; the catalogue logs the miss once.
        case Kind::named: base = catalog.color(name_).value_or(ui::Color::clear()); break;
    }
    // A catalogue colour with alpha 0.5 at opacity 0.5 draws at alpha 0.25.
    return base.withAlpha(base.alpha * opacity_);
}

std::string Color::description() const {
    std::string text;
    switch (kind_) {
        case Kind::white: text = "white"; break;
        case Kind::black: text = "black"; break;
        case Kind::grey: text = "grey(" + formatNumber(level_) + ")"; break;
        case Kind::systemBackground: text = "systemBackground"; break;
        case Kind::label: text = "label"; break;
        case Kind::named: text = "\"" + name_ + "\""; break;
    }
    if (opacity_ != 1) text += "@" + formatNumber(opacity_);
    return text;
}

std::string formatNumber(double value) {
    if (std::isinf(value)) return value > 0 ? "∞" : "-∞";
    char buf[32];
    // Examples: 16 prints "16.000" and is trimmed to "16"; 1/3 gives "0.333"; -0.0001 gives
    // "-0.000", trimmed to "-0" and then to "0".
    std::snprintf(buf, sizeof buf, "%.3f", value);
    std::string text = buf;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

}  // namespace widgets
