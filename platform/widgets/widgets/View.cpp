/*
 * Builds the immutable nodes behind View and its leaves. Every constructor and modifier allocates
 * a fresh const Node through make and wraps it in a View. A modifier's node stores the modifier
 * next to the View it was called on, so applying modifiers chains Modified nodes outward while the
 * inner node stays shared through its pointer. The stack builders fill in the alignment axis each
 * stack does not use with centre.
 */
#include "widgets/View.h"

namespace widgets {
namespace {

template <class T>
std::shared_ptr<const Node> make(T content) {
    // Nodes are created const and shared, so once built no view can alter another view's tree.
    return std::make_shared<const Node>(Node{std::move(content)});
}

}  // namespace

View::View() {
    // Every default View shares this one empty node, made on first use; initialisation of a
    // function-local static is thread-safe in C++.
    static const std::shared_ptr<const Node> empty = make(node::Empty{});
    node_ = empty;
}

View::View(const Color& color) : node_(make(node::StyleLeaf{color})) {}

View::View(const LinearGradient& gradient) : node_(make(node::StyleLeaf{gradient})) {}

View View::component(std::string_view name, View body) { return View(make(node::Component{std::string(name), std::move(body)})); }

// The new node keeps *this as its child; a View holds only a shared pointer, so the wrapped
// subtree is shared rather than rebuilt.
View View::modified(auto modifier) const { return View(make(node::Modified{std::move(modifier), *this})); }

View View::frame(const FrameSpec& spec) const { return modified(node::Frame{spec}); }
View View::padding(EdgeSet edges, double length) const { return modified(node::Padding{edges, length}); }
View View::opacity(double value) const { return modified(node::Opacity{value}); }
View View::overlay(Alignment alignment, View content) const {
    return modified(node::Layer{node::LayerRole::overlay, alignment, std::move(content)});
}
View View::background(Alignment alignment, View content) const {
    return modified(node::Layer{node::LayerRole::background, alignment, std::move(content)});
}
View View::mask(Alignment alignment, View content) const {
    return modified(node::Layer{node::LayerRole::mask, alignment, std::move(content)});
}
// The placement argument is dropped: only the role, alignment and content are stored.
View View::containerBackground(ContainerBackgroundPlacement, Alignment alignment, View content) const {
    return modified(node::Layer{node::LayerRole::containerBackground, alignment, std::move(content)});
}
View View::compositingGroup() const { return modified(node::CompositingGroup{}); }
View View::luminanceToAlpha() const { return modified(node::LuminanceToAlpha{}); }
View View::widgetAccentable(bool accentable) const { return modified(node::WidgetAccentable{accentable}); }
View View::widgetURL(foundation::URL url) const { return modified(node::WidgetURL{std::move(url)}); }
View View::foregroundColor(Color color) const { return modified(node::ForegroundColor{std::move(color)}); }
View View::font(TextStyle style) const { return modified(node::Font{style}); }
View View::minimumScaleFactor(double factor) const { return modified(node::MinimumScaleFactor{factor}); }
View View::allowsTightening(bool flag) const { return modified(node::AllowsTightening{flag}); }
View View::lineLimit(std::optional<int> lines) const { return modified(node::LineLimit{lines}); }
View View::unredacted() const { return modified(node::Unredacted{}); }

// An image given by name alone renders in original mode.
Image::Image(std::string name) : Image(std::move(name), TemplateRenderingMode::original) {}

Image::Image(std::string name, TemplateRenderingMode mode) : View(make(node::ImageLeaf{std::move(name), mode})) {}

// Rebuilds the image with the same name in the new mode instead of wrapping it; the Image
// constructors only ever make an ImageLeaf, so std::get finds one.
Image Image::renderingMode(TemplateRenderingMode mode) const {
    return Image(std::get<node::ImageLeaf>(node().content).name, mode);
}

Text::Text(std::string text) : View(make(node::TextLeaf{std::move(text)})) {}

// A fill has no stroke flag and a zero line width.
View Shape::fill(ShapeStyle style) const { return View(make(node::ShapeLeaf{kind_, false, std::move(style), 0})); }

View Shape::strokeBorder(Color color, double lineWidth) const {
    // The stroke colour is stored as the leaf's style.
    return View(make(node::ShapeLeaf{kind_, true, std::move(color), lineWidth}));
}

View HStack(VerticalAlignment alignment, std::optional<double> spacing, ViewList children) {
    return View(
        make(node::Stack{node::Axis::horizontal, {HorizontalAlignment::center, alignment}, spacing, std::move(children)}));
}

View VStack(HorizontalAlignment alignment, std::optional<double> spacing, ViewList children) {
    return View(make(node::Stack{node::Axis::vertical, {alignment, VerticalAlignment::center}, spacing, std::move(children)}));
}

View ZStack(Alignment alignment, ViewList children) {
    // A layered stack has no spacing, as its children sit on top of one another.
    return View(make(node::Stack{node::Axis::layered, alignment, std::nullopt, std::move(children)}));
}

View Link(foundation::URL destination, View label) { return View(make(node::Link{std::move(destination), std::move(label)})); }

View AccessoryWidgetBackground() { return View(make(node::AccessoryBackground{})); }

}  // namespace widgets
