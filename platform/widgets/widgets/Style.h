#pragma once
#include "widgets/Color.h"

#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace widgets {

inline constexpr double infinity = std::numeric_limits<double>::infinity();

enum class HorizontalAlignment { leading, center, trailing };
enum class VerticalAlignment { top, center, bottom };

struct Alignment {
    HorizontalAlignment horizontal = HorizontalAlignment::center;
    VerticalAlignment vertical = VerticalAlignment::center;

    static const Alignment center, leading, trailing, top, bottom, topLeading, topTrailing, bottomLeading, bottomTrailing;
    bool operator==(const Alignment&) const = default;
};

inline constexpr Alignment Alignment::center{};
inline constexpr Alignment Alignment::leading{HorizontalAlignment::leading, VerticalAlignment::center};
inline constexpr Alignment Alignment::trailing{HorizontalAlignment::trailing, VerticalAlignment::center};
inline constexpr Alignment Alignment::top{HorizontalAlignment::center, VerticalAlignment::top};
inline constexpr Alignment Alignment::bottom{HorizontalAlignment::center, VerticalAlignment::bottom};
inline constexpr Alignment Alignment::topLeading{HorizontalAlignment::leading, VerticalAlignment::top};
inline constexpr Alignment Alignment::topTrailing{HorizontalAlignment::trailing, VerticalAlignment::top};
inline constexpr Alignment Alignment::bottomLeading{HorizontalAlignment::leading, VerticalAlignment::bottom};
inline constexpr Alignment Alignment::bottomTrailing{HorizontalAlignment::trailing, VerticalAlignment::bottom};

// A point in a view's frame as fractions of its width and height.
struct UnitPoint {
    double x = 0, y = 0;
    static const UnitPoint top, bottom, center, leading, trailing;
    bool operator==(const UnitPoint&) const = default;
};

inline constexpr UnitPoint UnitPoint::top{0.5, 0};
inline constexpr UnitPoint UnitPoint::bottom{0.5, 1};
inline constexpr UnitPoint UnitPoint::center{0.5, 0.5};
inline constexpr UnitPoint UnitPoint::leading{0, 0.5};
inline constexpr UnitPoint UnitPoint::trailing{1, 0.5};

// Colours spread evenly from the first stop (0) to the last (1).
struct Gradient {
    std::vector<Color> colors;
    bool operator==(const Gradient&) const = default;
};

struct LinearGradient {
    Gradient gradient;
    UnitPoint startPoint = UnitPoint::top;
    UnitPoint endPoint = UnitPoint::bottom;
    bool operator==(const LinearGradient&) const = default;
};

// What fills or strokes a shape.
using ShapeStyle = std::variant<Color, LinearGradient>;

// The system's text styles, each a size of the system font.
enum class TextStyle { body, subheadline, footnote, caption };
double pointSize(TextStyle style);

enum class Edge : unsigned { top = 1, leading = 2, bottom = 4, trailing = 8 };
struct EdgeSet {
    unsigned bits = 0;
    static const EdgeSet all, horizontal, vertical;
    bool contains(Edge e) const { return bits & static_cast<unsigned>(e); }
    bool operator==(const EdgeSet&) const = default;
};
inline constexpr EdgeSet EdgeSet::all{15};
inline constexpr EdgeSet EdgeSet::horizontal{10};
inline constexpr EdgeSet EdgeSet::vertical{5};

// How an image draws: its own colours, or its shape in the foreground colour.
enum class TemplateRenderingMode { original, template_ };

// Where a container background goes; widgets have one place.
enum class ContainerBackgroundPlacement { widget };

std::string describe(Alignment alignment);  // "center", "bottomLeading", ...
std::string describe(UnitPoint point);      // "top", "bottom", ... or "(0.2, 0.8)"
std::string describe(const ShapeStyle& style);
std::string describe(TextStyle style);
std::string describe(EdgeSet edges);  // "all", "horizontal", or the edges joined by "+"

}  // namespace widgets
