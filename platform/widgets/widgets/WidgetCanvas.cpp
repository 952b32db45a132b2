/*
 * Lays out and draws a widget. layOutWidget sizes the tree for its family and places any container
 * background across the whole widget, with the content centred inside the margins. It then
 * collects the link frames and the first widget URL, which linkAt and drawWidget read back.
 * drawWidget clips to the family's shape and paints according to the rendering mode, while
 * drawView draws a bare view with no clipping, margins or background.
 */
#include "widgets/WidgetCanvas.h"

#include "widgets/Environment.h"
#include "widgets/Painter.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

namespace widgets {
namespace {

constexpr double kHomeScreenCornerRadius = 22;

// The first container background in the tree, in drawing order.
const node::Layer* findContainerBackground(const View& view) {
    const node::Layer* found = nullptr;
    std::visit(
        [&](const auto& n) {
            using T = std::decay_t<decltype(n)>;
            // The child is searched before this modifier, so a container background applied
            // further inside wins over one applied further out.
            if constexpr (std::is_same_v<T, node::Modified>) {
                found = findContainerBackground(n.child);
                const auto* layer = std::get_if<node::Layer>(&n.modifier);
                if (!found && layer && layer->role == node::LayerRole::containerBackground) found = layer;
            } else if constexpr (std::is_same_v<T, node::Stack>) {
                // Once one child yields a match, the later children are skipped; the contents of
                // overlays, backgrounds and masks are not searched.
                for (const auto& child : n.children)
                    if (!found) found = findContainerBackground(child);
            } else if constexpr (std::is_same_v<T, node::Link>) {
                found = findContainerBackground(n.label);
            } else if constexpr (std::is_same_v<T, node::Component>) {
                found = findContainerBackground(n.body);
            }
        },
        view.node().content);
    return found;
}

void collect(const Placed& p, LaidOutWidget& out) {
    const auto& content = p.node->content;
    // Links are recorded in depth-first tree order, and linkAt relies on this order to prefer the
    // later of overlapping links.
    if (const auto* link = std::get_if<node::Link>(&content)) out.links.push_back({link->destination, p.frame});
    if (const auto* m = std::get_if<node::Modified>(&content))
        if (const auto* url = std::get_if<node::WidgetURL>(&m->modifier); url && !out.widgetURL) out.widgetURL = url->url;
    for (const auto& part : p.parts) collect(part, out);
}

void clipToFamily(cairo_t* cr, WidgetFamily family, ui::Size size) {
    cairo_new_path(cr);
    if (family == WidgetFamily::accessoryCircular) {
        // A circular accessory is clipped to the largest centred circle; every other family is
        // clipped to a rounded rectangle of radius 22.
        cairo_arc(cr, size.width / 2, size.height / 2, std::min(size.width, size.height) / 2, 0, 2 * std::numbers::pi);
    } else {
        roundedRectPath(cr, ui::Rect(0, 0, size.width, size.height), kHomeScreenCornerRadius);
    }
    cairo_clip(cr);
}

struct Context {
    Bitmap bitmap;
    cairo_t* cr;

    // The bitmap is in device pixels, the size times the scale rounded, so 170×170 at scale 2
    // gives 340×340; cairo_scale lets the drawing work in points.
    Context(ui::Size size, double scale)
        : bitmap(static_cast<int>(std::lround(size.width * scale)), static_cast<int>(std::lround(size.height * scale))),
          cr(cairo_create(bitmap.surface())) {
        cairo_scale(cr, scale, scale);
    }
    // cr is released in the destructor body, which runs before the bitmap member it draws onto is
    // destroyed.
    ~Context() { cairo_destroy(cr); }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
};

}  // namespace

// A circular accessory gets no margin; every other family gets 16 on each side.
double contentMargin(WidgetFamily family) { return family == WidgetFamily::accessoryCircular ? 0 : 16; }

LaidOutWidget layOutWidget(View content, WidgetFamily family, const AssetCatalog& catalog) {
    LaidOutWidget out;
    out.content = std::move(content);
    out.family = family;
    out.size = familySize(family);
    LayoutEngine engine(catalog);
    const ui::Rect bounds(0, 0, out.size.width, out.size.height);
    if (const auto* layer = findContainerBackground(out.content)) {
        const Proposal whole{out.size.width, out.size.height};
        const auto size = engine.sizeThatFits(layer->content, whole);
        // The background is centred in the whole widget, so a 100×100 background in a 170×170
        // widget starts at (35, 35).
        const ui::Point at{(out.size.width - size.width) / 2, (out.size.height - size.height) / 2};
        out.background = engine.place(layer->content, at, whole);
    }
    // Margins apply only when systemAtLeast(17) holds; otherwise the content is offered the whole
    // widget.
    const double margin = systemAtLeast(17) ? contentMargin(family) : 0;
    const Proposal inner{out.size.width - 2 * margin, out.size.height - 2 * margin};
    const auto size = engine.sizeThatFits(out.content, inner);
    // The content is centred in the room the margins leave.
    out.placed = engine.place(out.content, {(out.size.width - size.width) / 2, (out.size.height - size.height) / 2}, inner);
    collect(out.placed, out);
    return out;
}

const LinkTarget* linkAt(const LaidOutWidget& widget, ui::Point point) {
    // Searches from the back, so where frames overlap the link collected last wins; returns null
    // when no frame contains the point.
    for (auto it = widget.links.rbegin(); it != widget.links.rend(); ++it)
        if (it->frame.contains(point)) return &*it;
    return nullptr;
}

Bitmap drawWidget(const LaidOutWidget& widget, Appearance appearance, double scale, const AssetCatalog& catalog,
                  Redaction redaction) {
    Context context(widget.size, scale);
    clipToFamily(context.cr, widget.family, widget.size);
    const auto mode = renderingMode(widget.family, appearance);
    Painter painter(context.cr, colorScheme(appearance), catalog, mode, redaction);
    auto whole = [&] {
        if (widget.background) painter.draw(*widget.background);
        painter.draw(widget.placed);
    };
    switch (mode) {
        case WidgetRenderingMode::fullColor: whole(); break;
        // Accented mode paints a flat backdrop, then draws the content without the container
        // background.
        case WidgetRenderingMode::accented:
            cairo_set_source_rgba(context.cr, kTintedBackdrop.red, kTintedBackdrop.green, kTintedBackdrop.blue,
                                  kTintedBackdrop.alpha);
            cairo_paint(context.cr);
            painter.draw(widget.placed);
            break;
        // Vibrant mode runs the full drawing, background included, through drawMonochrome with
        // kVibrant.
        case WidgetRenderingMode::vibrant: painter.drawMonochrome(whole, kVibrant); break;
    }
    return context.bitmap;
}

Bitmap drawView(const View& view, ui::Size size, ColorScheme scheme, double scale, const AssetCatalog& catalog) {
    Context context(size, scale);
    LayoutEngine engine(catalog);
    const Proposal offered{size.width, size.height};
    // The view is placed at the origin with the whole size offered, with no clip, margins or
    // container background.
    Painter(context.cr, scheme, catalog).draw(engine.place(view, {0, 0}, offered));
    return context.bitmap;
}

}  // namespace widgets
