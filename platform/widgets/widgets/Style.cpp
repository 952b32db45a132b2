/*
 * Gives each text style its point size. Turns alignments, unit points, shape styles, text styles
 * and edge sets into the short names that describe a view tree.
 */
#include "widgets/Style.h"

#include <array>

namespace widgets {

double pointSize(TextStyle style) {
    switch (style) {
        case TextStyle::body: return 17;
        case TextStyle::subheadline: return 15;
        case TextStyle::footnote: return 13;
        case TextStyle::caption: return 12;
    }
    return 17;
}

std::string describe(Alignment a) {
    // Indexed by the enumerator's value. The centre slot is empty, so only an off-centre axis
    // keeps its name.
    static constexpr std::array<const char*, 3> vertical = {"top", "", "bottom"};
    static constexpr std::array<const char*, 3> horizontal = {"leading", "", "trailing"};
    std::string v = vertical[static_cast<std::size_t>(a.vertical)];
    std::string h = horizontal[static_cast<std::size_t>(a.horizontal)];
    if (v.empty() && h.empty()) return "center";
    if (v.empty()) return h;
    if (h.empty()) return v;
    // Capitalises the horizontal name's first ASCII letter, so bottom and trailing join as
    // "bottomTrailing"; centre on both axes was already returned as "center".
    h[0] = static_cast<char>(h[0] - 'a' + 'A');
    return v + h;
}

std::string describe(UnitPoint p) {
    struct Named {
        UnitPoint point;
        const char* name;
    };
    static constexpr std::array<Named, 5> names{{{UnitPoint::top, "top"},
                                                 {UnitPoint::bottom, "bottom"},
                                                 {UnitPoint::center, "center"},
                                                 {UnitPoint::leading, "leading"},
                                                 {UnitPoint::trailing, "trailing"}}};
    // Points compare exactly, so a point is named only when both fractions equal a named one. Any
    // other point, such as x 0.2, y 0.8, prints as "(0.2, 0.8)".
    for (const auto& n : names)
        if (n.point == p) return n.name;
    return "(" + formatNumber(p.x) + ", " + formatNumber(p.y) + ")";
}

std::string describe(const ShapeStyle& style) {
    if (const auto* color = std::get_if<Color>(&style)) return color->description();
    const auto& g = std::get<LinearGradient>(style);
    std::string stops;
    // Stops are joined by arrows in order. An empty gradient gives "LinearGradient(, top →
    // bottom)".
    for (const auto& c : g.gradient.colors) stops += (stops.empty() ? "" : " → ") + c.description();
    return "LinearGradient(" + stops + ", " + describe(g.startPoint) + " → " + describe(g.endPoint) + ")";
}

std::string describe(TextStyle style) {
    switch (style) {
        case TextStyle::body: return "body";
        case TextStyle::subheadline: return "subheadline";
        case TextStyle::footnote: return "footnote";
        case TextStyle::caption: return "caption";
    }
    return "body";
}

std::string describe(EdgeSet edges) {
    // The combined sets are named first. Any other set lists its edges.
    if (edges == EdgeSet::all) return "all";
    if (edges == EdgeSet::horizontal) return "horizontal";
    if (edges == EdgeSet::vertical) return "vertical";
    static constexpr std::array<std::pair<Edge, const char*>, 4> names{
        {{Edge::top, "top"}, {Edge::leading, "leading"}, {Edge::bottom, "bottom"}, {Edge::trailing, "trailing"}}};
    std::string text;
    // Edges are listed in the fixed order top, leading, bottom, trailing: bits 3 give
    // "top+leading", and an empty set gives "none".
    for (const auto& [edge, name] : names)
        if (edges.contains(edge)) text += (text.empty() ? "" : "+") + std::string(name);
    return text.empty() ? "none" : text;
}

}  // namespace widgets
