/*
 * Renders a view tree as indented lines of text. describeTree hands a shared line vector to a
 * Describer, which walks each view recursively. It peels the chain of Modified nodes off to reach
 * the base node and writes the base's text, followed by the text ModifierText gives each modifier.
 * It then recurses into the content of every Layer modifier, and finally into the base's stack
 * children, link label or component body. Each level of depth adds two spaces of indent.
 */
#include "widgets/TreeDescription.h"

#include <algorithm>

namespace widgets {
namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Any kind other than circle is named Rectangle.
std::string shapeName(Shape::Kind kind) { return kind == Shape::Kind::circle ? "Circle" : "Rectangle"; }

std::string layerName(node::LayerRole role) {
    switch (role) {
        case node::LayerRole::overlay: return "overlay";
        case node::LayerRole::background: return "background";
        case node::LayerRole::mask: return "mask";
        case node::LayerRole::containerBackground: return "containerBackground";
    }
    // Falls back to a generic name for a role value outside the four named cases.
    return "layer";
}

std::string frameText(const FrameSpec& f) {
    std::vector<std::string> parts;
    // A frame with both fixed sides and no bounds prints compactly as width×height; any other mix
    // lists each set field by name, such as width and maxHeight.
    if (f.width && f.height && !f.minWidth && !f.maxWidth && !f.minHeight && !f.maxHeight) {
        parts.push_back(formatNumber(*f.width) + "×" + formatNumber(*f.height));
    } else {
        auto add = [&](const char* name, const std::optional<double>& v) {
            if (v) parts.push_back(std::string(name) + " " + formatNumber(*v));
        };
        add("width", f.width);
        add("height", f.height);
        add("minWidth", f.minWidth);
        add("maxWidth", f.maxWidth);
        add("minHeight", f.minHeight);
        add("maxHeight", f.maxHeight);
    }
    // The alignment is written only when it differs from the centred default, so a centred frame
    // shows just its sizes.
    if (f.alignment != Alignment::center) parts.push_back(describe(f.alignment));
    std::string text;
    // Joins the parts with ", "; a centred frame with no sizes set prints as "frame()".
    for (const auto& p : parts) text += (text.empty() ? "" : ", ") + p;
    return "frame(" + text + ")";
}

struct ModifierText {
    std::string operator()(const node::Frame& m) const { return frameText(m.spec); }
    std::string operator()(const node::Padding& m) const {
        return "padding(" + describe(m.edges) + ", " + formatNumber(m.length) + ")";
    }
    std::string operator()(const node::Opacity& m) const { return "opacity(" + formatNumber(m.value) + ")"; }
    std::string operator()(const node::Layer& m) const {
        // A container background is written with a fixed "widget, " before its alignment, since
        // only its role, alignment and content are stored.
        return layerName(m.role) + "(" + (m.role == node::LayerRole::containerBackground ? "widget, " : "") +
               describe(m.alignment) + ")";
    }
    std::string operator()(const node::CompositingGroup&) const { return "compositingGroup"; }
    std::string operator()(const node::LuminanceToAlpha&) const { return "luminanceToAlpha"; }
    std::string operator()(const node::WidgetAccentable& m) const {
        return m.accentable ? "widgetAccentable" : "widgetAccentable(false)";
    }
    std::string operator()(const node::WidgetURL& m) const { return "widgetURL(" + m.url.absoluteString() + ")"; }
    std::string operator()(const node::ForegroundColor& m) const { return "foregroundColor(" + m.color.description() + ")"; }
    std::string operator()(const node::Font& m) const { return "font(" + describe(m.style) + ")"; }
    std::string operator()(const node::MinimumScaleFactor& m) const {
        return "minimumScaleFactor(" + formatNumber(m.factor) + ")";
    }
    std::string operator()(const node::AllowsTightening& m) const {
        return m.flag ? "allowsTightening" : "allowsTightening(false)";
    }
    std::string operator()(const node::LineLimit& m) const {
        // A missing limit prints as "none".
        return "lineLimit(" + (m.lines ? std::to_string(*m.lines) : std::string("none")) + ")";
    }
    std::string operator()(const node::Unredacted&) const { return "unredacted"; }
};

class Describer {
public:
    explicit Describer(std::vector<std::string>& lines) : lines_(lines) {}

    // Writes v's own line at depth, then each layer's role heading one level deeper with its
    // content two levels deeper, then the base's contents one level deeper.
    void view(const View& v, int depth) {
        // The modifiers wrap their view: outermost first, so they were applied in the reverse order.
        std::vector<const node::Modifier*> modifiers;
        const View* base = &v;
        // Each Modified node holds one modifier and its child; following child links stops at the
        // first node that is not a modifier, which becomes the base.
        while (const auto* m = std::get_if<node::Modified>(&base->node().content)) {
            modifiers.push_back(&m->modifier);
            base = &m->child;
        }
        std::reverse(modifiers.begin(), modifiers.end());

        // base is never a Modified here, so the Modified overload of baseText is not reached from
        // this call.
        std::string line = std::visit([this](const auto& n) { return baseText(n); }, base->node().content);
        // Modifier texts are appended space-separated in application order, innermost first, so a
        // text given a font and then an opacity reads `Text "a" font(...) opacity(...)`.
        for (const auto* m : modifiers) line += " " + std::visit(ModifierText{}, *m);
        add(depth, line);
        // Layer contents come after the node's own line and before its children, in the same
        // application order as on the line.
        for (const auto* m : modifiers) {
            if (const auto* layer = std::get_if<node::Layer>(m)) {
                add(depth + 1, layerName(layer->role) + ":");
                view(layer->content, depth + 2);
            }
        }
        // Only stacks, links and components have contents; every other base falls to the generic
        // overload and adds nothing.
        std::visit([&](const auto& n) { contents(n, depth + 1); }, base->node().content);
    }

private:
    void add(int depth, const std::string& text) {
        // The indent is two spaces per level, so depth 3 gives six spaces.
        lines_.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + text);
    }

    std::string baseText(const node::Empty&) { return "EmptyView"; }
    std::string baseText(const node::ImageLeaf& n) {
        // Only template mode is marked; original mode adds nothing.
        return "Image " + quoted(n.name) + (n.mode == TemplateRenderingMode::template_ ? " template" : "");
    }
    std::string baseText(const node::TextLeaf& n) { return "Text " + quoted(n.text); }
    std::string baseText(const node::ShapeLeaf& n) {
        if (n.stroke)
            return shapeName(n.kind) + " strokeBorder(" + describe(n.style) + ", lineWidth " + formatNumber(n.lineWidth) + ")";
        return shapeName(n.kind) + " fill(" + describe(n.style) + ")";
    }
    std::string baseText(const node::StyleLeaf& n) {
        // A plain colour is prefixed with "Color"; a gradient shows only its description.
        return std::holds_alternative<Color>(n.style) ? "Color " + describe(n.style) : describe(n.style);
    }
    std::string baseText(const node::AccessoryBackground&) { return "AccessoryWidgetBackground"; }
    std::string baseText(const node::Stack& n) {
        switch (n.axis) {
            case node::Axis::horizontal:
                // A horizontal stack uses only the vertical part of its alignment, so the
                // horizontal part is written as centre; the vertical case mirrors this.
                return "HStack(" + describe(Alignment{HorizontalAlignment::center, n.alignment.vertical}) + spacing(n) + ")";
            case node::Axis::vertical:
                return "VStack(" + describe(Alignment{n.alignment.horizontal, VerticalAlignment::center}) + spacing(n) + ")";
            case node::Axis::layered: return "ZStack(" + describe(n.alignment) + ")";
        }
        return "Stack";
    }
    std::string baseText(const node::Link& n) { return "Link " + n.destination.absoluteString(); }
    std::string baseText(const node::Component& n) { return n.name; }
    std::string baseText(const node::Modified&) { return ""; }  // never the base

    // Spacing appears only when set; the system's default spacing leaves it out.
    static std::string spacing(const node::Stack& n) { return n.spacing ? ", spacing " + formatNumber(*n.spacing) : ""; }

    void contents(const node::Stack& n, int depth) {
        for (const auto& child : n.children) view(child, depth);
    }
    void contents(const node::Link& n, int depth) { view(n.label, depth); }
    void contents(const node::Component& n, int depth) { view(n.body, depth); }
    // Catches every other node kind, none of which holds nested views.
    void contents(const auto&, int) {}

    std::vector<std::string>& lines_;
};

}  // namespace

// Starts at depth 0, so the root line has no indent.
std::vector<std::string> describeTree(const View& view) {
    std::vector<std::string> lines;
    Describer(lines).view(view, 0);
    return lines;
}

}  // namespace widgets
