#pragma once
#include "widgets/Family.h"

#include "ui/Color.h"

#include <string>

namespace widgets {

class AssetCatalog;

// A colour as the views name it: fixed sRGB, one of the system's colours that follow the appearance, or a
// named colour of the extension's asset catalogue; each with an opacity of its own. It becomes red, green,
// blue and alpha only when drawn.
class Color {
public:
    static Color white() { return Color(Kind::white); }
    static Color black() { return Color(Kind::black); }
    static Color clear() { return Color(Kind::white).opacity(0); }
    // The sRGB grey of that white level.
    static Color grey(double white);
    // The system's background colour: white in the light appearance, black in the dark one.
    static Color systemBackground() { return Color(Kind::systemBackground); }
    // The system's colour of text: black in the light appearance, white in the dark one.
    static Color label() { return Color(Kind::label); }
    // A colour of the asset catalogue, by name.
    static Color named(std::string name);

    // The same colour at `value` times its opacity.
    Color opacity(double value) const;
    double opacityValue() const { return opacity_; }

    // What it is when drawn; a name the catalogue lacks is transparent.
    ui::Color resolved(ColorScheme scheme, const AssetCatalog& catalog) const;
    // "white", "grey(0.15)", "label", "\"gradientPurpleTop\"", with "@0.25" when not opaque.
    std::string description() const;

    bool operator==(const Color&) const = default;

private:
    enum class Kind { white, black, grey, systemBackground, label, named };
    explicit Color(Kind kind) : kind_(kind) {}

    Kind kind_;
    double level_ = 0;  // the grey's white level
    std::string name_;  // the named colour's name
    double opacity_ = 1;
};

// A number as the descriptions print it: at most three decimals, no trailing zeros ("0.75", "16", "0.333").
std::string formatNumber(double value);

}  // namespace widgets
