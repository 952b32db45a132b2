#pragma once
#include "widgets/Style.h"

#include "foundation/URL.h"

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace widgets {

struct Node;
class View;
using ViewList = std::vector<View>;

// A fixed or flexible frame: any side left out takes the content's size; `maxWidth = infinity` takes what
// the parent offers.
struct FrameSpec {
    std::optional<double> width, height;
    std::optional<double> minWidth, maxWidth, minHeight, maxHeight;
    Alignment alignment = Alignment::center;
};

// A view of the declarative view tree: a plain, immutable value that shares its nodes. Modifiers return a
// new view that wraps this one. A custom view is any value with a `body()` giving a View and a
// `viewName`; it is built (its body evaluated, with the environment of the build under way) when it is
// turned into a View.
class View {
public:
    View();                    // nothing: takes no space, draws nothing
    View(const Color& color);  // fills what it is offered
    View(const LinearGradient& gradient);
    template <class T>
    requires requires(const T& t) {
        { t.body() } -> std::convertible_to<View>;
        { T::viewName } -> std::convertible_to<std::string_view>;
    }
    View(const T& custom) : View(component(T::viewName, custom.body())) {}

    explicit View(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    const Node& node() const { return *node_; }

    View frame(const FrameSpec& spec) const;
    View padding(EdgeSet edges, double length) const;
    View opacity(double value) const;
    View overlay(Alignment alignment, View content) const;
    View background(Alignment alignment, View content) const;
    // Draws this view only where the mask's content is opaque.
    View mask(Alignment alignment, View content) const;
    View compositingGroup() const;
    // Turns colour into coverage: white keeps, black cuts away.
    View luminanceToAlpha() const;
    View widgetAccentable(bool accentable = true) const;
    // What a tap on the widget outside its links opens.
    View widgetURL(foundation::URL url) const;
    View containerBackground(ContainerBackgroundPlacement placement, Alignment alignment, View content) const;
    // Inherited by the texts and template images inside.
    View foregroundColor(Color color) const;
    View font(TextStyle style) const;
    View minimumScaleFactor(double factor) const;
    View allowsTightening(bool flag) const;
    View lineLimit(std::optional<int> lines) const;
    // Stays visible when the system draws the widget redacted.
    View unredacted() const;

private:
    static View component(std::string_view name, View body);
    View modified(auto modifier) const;

    std::shared_ptr<const Node> node_;
};

// An image of the asset catalogue by name, drawn at its own size.
class Image : public View {
public:
    explicit Image(std::string name);
    Image renderingMode(TemplateRenderingMode mode) const;

private:
    Image(std::string name, TemplateRenderingMode mode);
};

class Text : public View {
public:
    explicit Text(std::string text);
};

// A shape fills what it is offered; a circle the largest square of it, centred.
class Shape {
public:
    enum class Kind { circle, rectangle };
    View fill(ShapeStyle style) const;
    // Strokes the outline inset by half the line width, so the stroke lies wholly inside the shape.
    View strokeBorder(Color color, double lineWidth) const;

protected:
    explicit Shape(Kind kind) : kind_(kind) {}

private:
    Kind kind_;
};

class Circle : public Shape {
public:
    Circle() : Shape(Kind::circle) {}
};

class Rectangle : public Shape {
public:
    Rectangle() : Shape(Kind::rectangle) {}
};

View HStack(VerticalAlignment alignment, std::optional<double> spacing, ViewList children);
View VStack(HorizontalAlignment alignment, std::optional<double> spacing, ViewList children);
View ZStack(Alignment alignment, ViewList children);
View Link(foundation::URL destination, View label);
// The system's backdrop for lock-screen widgets; fills what it is offered.
View AccessoryWidgetBackground();

// The nodes, for those who lay out, draw and describe the tree.
namespace node {

struct Empty {};
struct ImageLeaf {
    std::string name;
    TemplateRenderingMode mode = TemplateRenderingMode::original;
};
struct TextLeaf {
    std::string text;
};
struct ShapeLeaf {
    Shape::Kind kind = Shape::Kind::rectangle;
    bool stroke = false;  // strokeBorder rather than fill
    ShapeStyle style;
    double lineWidth = 0;
};
struct StyleLeaf {  // a colour or gradient as a view
    ShapeStyle style;
};
struct AccessoryBackground {};

enum class Axis { horizontal, vertical, layered };
struct Stack {
    Axis axis = Axis::layered;
    Alignment alignment;
    std::optional<double> spacing;  // nothing: the system's spacing
    ViewList children;
};
struct Link {
    foundation::URL destination;
    View label;
};
struct Component {
    std::string name;
    View body;
};

struct Frame {
    FrameSpec spec;
};
struct Padding {
    EdgeSet edges;
    double length = 0;
};
struct Opacity {
    double value = 1;
};
enum class LayerRole { overlay, background, mask, containerBackground };
struct Layer {
    LayerRole role = LayerRole::overlay;
    Alignment alignment;
    View content;
};
struct CompositingGroup {};
struct LuminanceToAlpha {};
struct WidgetAccentable {
    bool accentable = true;
};
struct WidgetURL {
    foundation::URL url;
};
struct ForegroundColor {
    Color color;
};
struct Font {
    TextStyle style = TextStyle::body;
};
struct MinimumScaleFactor {
    double factor = 1;
};
struct AllowsTightening {
    bool flag = false;
};
struct LineLimit {
    std::optional<int> lines;
};
struct Unredacted {};

using Modifier = std::variant<Frame, Padding, Opacity, Layer, CompositingGroup, LuminanceToAlpha, WidgetAccentable, WidgetURL,
                              ForegroundColor, Font, MinimumScaleFactor, AllowsTightening, LineLimit, Unredacted>;
struct Modified {
    Modifier modifier;
    View child;
};

}  // namespace node

struct Node {
    std::variant<node::Empty, node::ImageLeaf, node::TextLeaf, node::ShapeLeaf, node::StyleLeaf, node::AccessoryBackground,
                 node::Stack, node::Link, node::Component, node::Modified>
        content;
};

}  // namespace widgets
