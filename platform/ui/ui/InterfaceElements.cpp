/*
 * Holds the element and attribute tables of the interface-file schema and the checks that read
 * attribute values. Each reader returns the parsed value or, through fail, throws an
 * InterfaceFileError placed by the node's byte offset. Absent attributes yield the caller's
 * fallback, so callers choose between optional and required values.
 */
#include "ui/InterfaceElements.h"

#include "ui/Control.h"
#include "ui/InterfaceFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ui {

const Attributes kCommonViewAttributes = {"id",
                                          "customClass",
                                          "frame",
                                          "resize",
                                          "alpha",
                                          "hidden",
                                          "backgroundColor",
                                          "tag",
                                          "cornerRadius",
                                          "userInteraction",
                                          "accessibilityLabel",
                                          "accessibilityLabelKey",
                                          "semantic"};
// Each kind's own attributes, allowed in addition to kCommonViewAttributes when checkAttributes is
// given both sets.
const std::map<std::string, Attributes, std::less<>> kViewElements = {
    {"view", {}},
    {"label", {"text", "textKey"}},
    {"button", {"title", "titleKey", "selectedTitle", "selectedTitleKey", "image", "selectedImage", "enabled", "selected"}},
    {"slider", {"min", "max", "value", "continuous", "enabled"}},
    {"switch", {"on", "enabled"}},
    {"imageView", {"image"}},
    {"visualEffectView", {"blur"}},
    {"control", {"enabled"}},
};
const std::map<std::string, Attributes, std::less<>> kOtherElements = {
    {"constraint", {"id", "item", "attribute", "constant", "base", "safeArea", "active", "to"}},
    {"tapGesture", {"id", "view", "taps", "enabled"}},
    {"panGesture", {"id", "view", "minTouches", "maxTouches", "enabled"}},
    {"outlet", {"property", "destination"}},
    {"action", {"selector", "source", "event"}},
    {"segue", {"id", "destination", "animated"}},
};
const std::map<std::string, LayoutAttribute, std::less<>> kLayoutAttributes = {
    {"top", LayoutAttribute::top},           {"bottom", LayoutAttribute::bottom},   {"leading", LayoutAttribute::leading},
    {"trailing", LayoutAttribute::trailing}, {"centerX", LayoutAttribute::centerX}, {"centerY", LayoutAttribute::centerY},
    {"width", LayoutAttribute::width},       {"height", LayoutAttribute::height},   {"none", LayoutAttribute::none},
};
// Event names map to the ControlEvents bits.
const std::map<std::string, unsigned, std::less<>> kEvents = {
    {"touchDown", touchDown},     {"touchUpInside", touchUpInside}, {"touchUpOutside", touchUpOutside},
    {"touchCancel", touchCancel}, {"valueChanged", valueChanged},
};

int InterfaceElements::lineAt(const std::string& text, std::ptrdiff_t offset) {
    auto at = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, offset));
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + std::min(at, text.size()), '\n'));
}

void InterfaceElements::fail(pugi::xml_node n, const std::string& what) const {
    std::string element = std::string("<") + n.name();
    // Names the element by only the first of these attributes it has, giving e.g. "<button
    // id=\"ok\">".
    for (const char* key : {"id", "property", "selector", "class", "owner"}) {
        if (auto a = n.attribute(key)) {
            element += std::string(" ") + key + "=\"" + a.value() + "\"";
            break;
        }
    }
    throw InterfaceFileError(fileName_ + ":" + std::to_string(lineAt(text_, n.offset_debug())) + ": " + element + ">: " + what);
}

std::string InterfaceElements::required(pugi::xml_node n, const char* name) const {
    auto a = n.attribute(name);
    // An empty value counts as missing.
    if (!a || std::string(a.value()).empty()) fail(n, std::string("needs the attribute '") + name + "'");
    return a.value();
}

double InterfaceElements::number(pugi::xml_node n, const char* name, double fallback) const {
    auto a = n.attribute(name);
    if (!a) return fallback;
    const char* v = a.value();
    char* end = nullptr;
    const double d = std::strtod(v, &end);
    // The whole value must parse, so empty text, trailing characters such as "5px", infinities and
    // NaN are refused; leading blanks pass because strtod skips them.
    if (!*v || *end != '\0' || !std::isfinite(d)) fail(n, std::string(name) + " takes a number, not '" + v + "'");
    return d;
}

bool InterfaceElements::numbers(const char* text, double* out, int count) {
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        // strtod skips leading whitespace, so any blanks separate the numbers; e.g. "0 0 320 44"
        // with count 4 fills four values.
        out[i] = std::strtod(text, &end);
        if (end == text || !std::isfinite(out[i])) return false;
        text = end;
    }
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
    return *text == '\0';
}

// Single precision, as slider values are; checked before the conversion, undefined out of range.
float InterfaceElements::single(pugi::xml_node n, const char* name, double fallback) const {
    const double d = number(n, name, fallback);
    // Magnitudes inside float range still round to single precision, e.g. 0.1 becomes the nearest
    // float.
    if (std::abs(d) > std::numeric_limits<float>::max()) fail(n, std::string(name) + " is out of range");
    return static_cast<float>(d);
}

// Whole numbers from `least` up; checked before the conversion, which is undefined out of range.
int InterfaceElements::integer(pugi::xml_node n, const char* name, int fallback, int least) const {
    const double d = number(n, name, fallback);
    // E.g. "3" gives 3, "2.5" fails the truncation test and, with least 1, "0" fails the range
    // test.
    if (!(d >= least && d <= std::numeric_limits<int>::max()) || d != std::trunc(d))
        fail(n, std::string(name) + " takes a whole number from " + std::to_string(least) + ", not '" +
                    n.attribute(name).value() + "'");
    return static_cast<int>(d);
}

bool InterfaceElements::flag(pugi::xml_node n, const char* name, bool fallback) const {
    auto a = n.attribute(name);
    if (!a) return fallback;
    const std::string_view v = a.value();
    // Only the exact lowercase words count; "YES", "true" or "1" fail.
    if (v == "yes") return true;
    if (v == "no") return false;
    // fail never returns, so no value follows.
    fail(n, std::string(name) + " takes yes or no, not '" + std::string(v) + "'");
}

void InterfaceElements::checkAttributes(pugi::xml_node n, const Attributes& allowed, const Attributes* more) const {
    for (auto a : n.attributes()) {
        const std::string_view name = a.name();
        // Stops at the first attribute that is in neither set.
        if (!allowed.contains(name) && !(more && more->contains(name))) fail(n, "unknown attribute '" + std::string(name) + "'");
    }
}

}  // namespace ui
