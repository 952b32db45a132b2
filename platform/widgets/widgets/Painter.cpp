/*
 * Paints a laid-out tree onto a cairo context. draw dispatches on each node's content. Containers
 * draw their parts in order, leaves paint shapes, fills, pictures and text, and modifiers choose
 * the compositing: opacity and compositing groups, luminance to alpha, and overlay, background and
 * mask layers. Every colour passes through shown, which in the accented mode keeps only its alpha
 * on the tint or white. setSource also multiplies in opacity_, which carries enclosing opacities
 * that needed no group. Subtrees for which hidden holds are painted as translucent placeholder
 * blocks and bars.
 */
#include "widgets/Painter.h"

#include "widgets/Pictures.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace widgets {
namespace {

// What the lock screen shows behind an accessory widget: a translucent light backdrop.
const ui::Color kAccessoryBackdrop = ui::Color::whiteLevel(1, 0.25);
// What stands in for a picture that is missing or redacted, or for a redacted line of text: a block in its colour
// at this opacity.
constexpr double kPlaceholderOpacity = 0.35;
// A redacted line's bar: the line less this share of its height above and below, its ends rounded.
constexpr double kBarInset = 0.2;
// The placeholder colour for a picture drawn without a tint.
const ui::Color kUntintedPlaceholder = ui::Color::rgb(0x8E / 255.0, 0x8E / 255.0, 0x93 / 255.0);

// Everything a laid-out subtree draws lies within its frames (strokes lie inside their shape); a little is added
// for the glyphs of texts, which may reach beyond their lines.
ui::Rect drawnBounds(const Placed& p) {
    // Recursive union of this frame and every part's bounds.
    double x0 = p.frame.minX(), y0 = p.frame.minY(), x1 = p.frame.maxX(), y1 = p.frame.maxY();
    for (const auto& part : p.parts) {
        const ui::Rect r = drawnBounds(part);
        x0 = std::min(x0, r.minX());
        y0 = std::min(y0, r.minY());
        x1 = std::max(x1, r.maxX());
        y1 = std::max(y1, r.maxY());
    }
    return ui::Rect(x0, y0, x1 - x0, y1 - y0);
}

// Groups are made only as large as what they hold.
void clipTo(cairo_t* cr, const Placed& p) {
    // cairo_clip intersects with any clip already set, so nested groups only narrow. The path is
    // cleared first so no leftover path joins the rectangle.
    constexpr double kGlyphOverhang = 2;
    const ui::Rect r = drawnBounds(p);
    cairo_new_path(cr);
    cairo_rectangle(cr, r.minX() - kGlyphOverhang, r.minY() - kGlyphOverhang, r.width() + 2 * kGlyphOverhang,
                    r.height() + 2 * kGlyphOverhang);
    cairo_clip(cr);
}

// Whether the subtree draws a single shape, colour or picture: then an opacity over it needs no group of its own, since
// nothing inside it overlaps.
bool drawsOnce(const Placed& p) {
    // Text is never drawn once, and neither is luminance-to-alpha. Another modifier counts only
    // with exactly one part, so a layer that placed its content (two parts) does not. Containers
    // count with at most one part, and every other leaf counts.
    return std::visit(
        [&](const auto& n) {
            using T = std::decay_t<decltype(n)>;
            if constexpr (std::is_same_v<T, node::TextLeaf>) {
                return false;  // glyphs may overlap
            } else if constexpr (std::is_same_v<T, node::Modified>) {
                if (std::holds_alternative<node::LuminanceToAlpha>(n.modifier)) return false;
                return p.parts.size() == 1 && drawsOnce(p.parts[0]);
            } else if constexpr (std::is_same_v<T, node::Stack> || std::is_same_v<T, node::Link> ||
                                 std::is_same_v<T, node::Component>) {
                return p.parts.size() <= 1 && (p.parts.empty() || drawsOnce(p.parts[0]));
            } else {
                return true;
            }
        },
        p.node->content);
}

// The inset keeps a stroke inside its shape. Example: a circle in a 100 by 60 frame with line
// width 4 has radius 30 - 2 = 28. Every kind other than a circle is drawn as a rectangle.
void shapePath(cairo_t* cr, Shape::Kind kind, const ui::Rect& frame, double inset) {
    if (kind == Shape::Kind::circle) {
        const double radius = std::max(0.0, std::min(frame.width(), frame.height()) / 2 - inset);
        cairo_new_sub_path(cr);
        cairo_arc(cr, frame.midX(), frame.midY(), radius, 0, 2 * std::numbers::pi);
        cairo_close_path(cr);
    } else {
        cairo_rectangle(cr, frame.minX() + inset, frame.minY() + inset, std::max(0.0, frame.width() - 2 * inset),
                        std::max(0.0, frame.height() - 2 * inset));
    }
}

}  // namespace

void roundedRectPath(cairo_t* cr, const ui::Rect& r, double radius) {
    // The radius is capped at half the shorter side: 100 by 20 with radius 15 uses 10, which gives
    // fully rounded ends. The arcs then run clockwise from the top-right corner in cairo's y-down
    // space.
    radius = std::min({radius, r.width() / 2, r.height() / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, r.maxX() - radius, r.minY() + radius, radius, -std::numbers::pi / 2, 0);
    cairo_arc(cr, r.maxX() - radius, r.maxY() - radius, radius, 0, std::numbers::pi / 2);
    cairo_arc(cr, r.minX() + radius, r.maxY() - radius, radius, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr, r.minX() + radius, r.minY() + radius, radius, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(cr);
}

Painter::Painter(cairo_t* cr, ColorScheme scheme, const AssetCatalog& catalog, WidgetRenderingMode mode, Redaction redaction)
    : cr_(cr), scheme_(scheme), catalog_(catalog), mode_(mode), redaction_(redaction) {}

// In the accented mode only the alpha survives: the accent group gets kTint, and everything else
// gets white.
ui::Color Painter::shown(const ui::Color& color, const Inherited& inherited) const {
    if (mode_ != WidgetRenderingMode::accented) return color;
    return (inherited.accented ? kTint : ui::Color::white()).withAlpha(color.alpha);
}

ui::Color Painter::resolved(const Color& color, const Inherited& inherited) const {
    return shown(color.resolved(scheme_, catalog_), inherited);
}

// Every fill and stroke goes through here or through the gradient stops, so opacity_ is applied
// exactly once.
void Painter::setSource(const ui::Color& c) { cairo_set_source_rgba(cr_, c.red, c.green, c.blue, c.alpha * opacity_); }

// The gradient's start and end are unit points within the frame, and the stops are spaced evenly:
// 3 colours sit at 0, 0.5 and 1, and a lone colour at 0. The pattern is released right away
// because cairo_set_source keeps its own reference.
void Painter::setSource(const ShapeStyle& style, const Placed& p) {
    if (const auto* color = std::get_if<Color>(&style)) return setSource(resolved(*color, p.inherited));
    const auto& g = std::get<LinearGradient>(style);
    const ui::Rect& frame = p.frame;
    cairo_pattern_t* pattern =
        cairo_pattern_create_linear(frame.minX() + g.startPoint.x * frame.width(), frame.minY() + g.startPoint.y * frame.height(),
                                    frame.minX() + g.endPoint.x * frame.width(), frame.minY() + g.endPoint.y * frame.height());
    const auto& colors = g.gradient.colors;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const double offset = colors.size() == 1 ? 0 : static_cast<double>(i) / static_cast<double>(colors.size() - 1);
        const ui::Color c = resolved(colors[i], p.inherited);
        cairo_pattern_add_color_stop_rgba(pattern, offset, c.red, c.green, c.blue, c.alpha * opacity_);
    }
    cairo_set_source(cr_, pattern);
    cairo_pattern_destroy(pattern);
}

// Empty nodes draw nothing.
void Painter::draw(const Placed& p) {
    std::visit(
        [&](const auto& n) {
            using T = std::decay_t<decltype(n)>;
            if constexpr (std::is_same_v<T, node::Modified>) {
                modified(p, n);
            } else if constexpr (std::is_same_v<T, node::Stack> || std::is_same_v<T, node::Link> ||
                                 std::is_same_v<T, node::Component>) {
                for (const auto& part : p.parts) draw(part);
            } else if constexpr (!std::is_same_v<T, node::Empty>) {
                leaf(p, n);
            }
        },
        p.node->content);
}

// The colour's alpha is scaled by kPlaceholderOpacity here and by opacity_ in setSource. save and
// restore keep the caller's path and source.
void Painter::placeholderBlock(const ui::Rect& frame, const ui::Color& color, double cornerRadius) {
    cairo_save(cr_);
    cairo_new_path(cr_);
    setSource(color.withAlpha(color.alpha * kPlaceholderOpacity));
    if (cornerRadius > 0) roundedRectPath(cr_, frame, cornerRadius);
    else cairo_rectangle(cr_, frame.minX(), frame.minY(), frame.width(), frame.height());
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void Painter::leaf(const Placed& p, const node::ImageLeaf& image) {
    auto asset = catalog_.image(image.name);
    // A missing asset or an empty frame draws nothing. An asset with no picture data, a hidden
    // node, or a picture that fails to load gets a placeholder block instead.
    if (!asset || p.frame.width() <= 0 || p.frame.height() <= 0) return;
    // Accented, a picture is drawn through its shape like a template, in its group's colour.
    const bool tinted = image.mode == TemplateRenderingMode::template_ || mode_ == WidgetRenderingMode::accented;
    // A template uses the inherited foreground, or the label colour if none is set. Otherwise
    // white is used, which shown turns into the tint or white in the accented mode.
    const ui::Color tint = resolved(
        image.mode == TemplateRenderingMode::template_ ? p.inherited.foreground.value_or(Color::label()) : Color::white(),
        p.inherited);
    cairo_surface_t* picture = asset->picture && !hidden(p) ? Pictures::forThisThread().load(*asset->picture) : nullptr;
    if (!picture) return placeholderBlock(p.frame, tinted ? tint : shown(kUntintedPlaceholder, p.inherited), 0);
    cairo_save(cr_);
    // The picture is stretched to the frame whatever its aspect. A 340-pixel-wide picture in a
    // 170-point frame is scaled by 0.5.
    cairo_translate(cr_, p.frame.minX(), p.frame.minY());
    cairo_scale(cr_, p.frame.width() / cairo_image_surface_get_width(picture),
                p.frame.height() / cairo_image_surface_get_height(picture));
    // A tinted picture serves only as a mask, so its own colours are dropped. An untinted picture
    // needs paint_with_alpha because a surface source does not carry opacity_.
    if (tinted) {
        setSource(tint);
        cairo_mask_surface(cr_, picture, 0, 0);
    } else {
        cairo_set_source_surface(cr_, picture, 0, 0);
        cairo_paint_with_alpha(cr_, opacity_);
    }
    cairo_restore(cr_);
}

void Painter::leaf(const Placed& p, const node::TextLeaf& text) {
    const ui::Color color = resolved(p.inherited.foreground.value_or(Color::label()), p.inherited);
    auto& engine = TextEngine::forThisThread();
    // The engine takes the colour itself, so opacity_ is folded into its alpha here.
    if (!hidden(p))
        return engine.draw(cr_, text.text, p.inherited.text, p.text, p.frame, color.withAlpha(color.alpha * opacity_));
    for (const auto& line : engine.lineFrames(text.text, p.inherited.text, p.text, p.frame)) {
        const double inset = line.height() * kBarInset;
        const ui::Rect bar(line.minX(), line.minY() + inset, line.width(), line.height() - 2 * inset);
        placeholderBlock(bar, color, bar.height() / 2);
    }
}

void Painter::leaf(const Placed& p, const node::ShapeLeaf& shape) {
    cairo_save(cr_);
    cairo_new_path(cr_);
    // The stroke path is inset by half the line width, so the stroke stays within the frame.
    if (shape.stroke) {
        shapePath(cr_, shape.kind, p.frame, shape.lineWidth / 2);
        setSource(shape.style, p);
        cairo_set_line_width(cr_, shape.lineWidth);
        cairo_stroke(cr_);
    } else {
        shapePath(cr_, shape.kind, p.frame, 0);
        setSource(shape.style, p);
        cairo_fill(cr_);
    }
    cairo_restore(cr_);
}

void Painter::leaf(const Placed& p, const node::StyleLeaf& style) {
    cairo_save(cr_);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, p.frame.minX(), p.frame.minY(), p.frame.width(), p.frame.height());
    setSource(style.style, p);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void Painter::leaf(const Placed& p, const node::AccessoryBackground&) {
    cairo_save(cr_);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, p.frame.minX(), p.frame.minY(), p.frame.width(), p.frame.height());
    // The lock-screen backdrop fills the whole frame, as the accented mode shows it.
    setSource(shown(kAccessoryBackdrop, p.inherited));
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void Painter::group(const Placed& part, double alpha) {
    // A subtree that paints once folds alpha into opacity_ and restores it afterwards. Anything
    // else is rendered offscreen and composited once at alpha, so two overlapping half-opaque
    // shapes do not show a darker overlap.
    if (drawsOnce(part)) {
        const double outer = opacity_;
        opacity_ *= alpha;
        draw(part);
        opacity_ = outer;
        return;
    }
    cairo_save(cr_);
    clipTo(cr_, part);
    cairo_push_group(cr_);
    draw(part);
    cairo_pop_group_to_source(cr_);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

// Draws into a group, then replaces each pixel with the colour's premultiplied value scaled by the
// pixel's luminance, using a 256-entry table. Only image-backed groups are rewritten; any other
// group is returned as drawn. The caller owns the returned pattern and must destroy it.
cairo_pattern_t* Painter::luminanceShade(const std::function<void()>& drawing, const ui::Color& color) {
    // The colour premultiplied at each luminance, rounded as a colour masked by that much is (exact for black and
    // white): the group is turned into it in place.
    auto eighth = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    const std::uint32_t alpha = eighth(color.alpha), red = eighth(color.red * color.alpha),
                        green = eighth(color.green * color.alpha), blue = eighth(color.blue * color.alpha);
    auto times = [](std::uint32_t channel, std::uint32_t luminance) {
        // Rounded channel * luminance / 255 without division. Example: times(255, 128) gives t =
        // 32768, then (32768 + 128) >> 8 = 128.
        const std::uint32_t t = channel * luminance + 128;
        return (t + (t >> 8)) >> 8;
    };
    std::array<std::uint32_t, 256> shades;
    for (std::uint32_t l = 0; l < shades.size(); ++l)
        shades[l] = times(alpha, l) << 24 | times(red, l) << 16 | times(green, l) << 8 | times(blue, l);

    cairo_push_group(cr_);
    drawing();
    cairo_pattern_t* pattern = cairo_pop_group(cr_);
    cairo_surface_t* surface = nullptr;
    if (cairo_pattern_get_surface(pattern, &surface) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE) {
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < width; ++x) {
                // Premultiplied: the channels already carry the alpha, so this is luminance times coverage
                // (Rec. 709 weights in 256ths, which add up to 256).
                const std::uint32_t px = row[x];
                const std::uint32_t luminance =
                    (54 * ((px >> 16) & 0xFF) + 183 * ((px >> 8) & 0xFF) + 19 * (px & 0xFF) + 128) >> 8;
                row[x] = shades[std::min<std::uint32_t>(luminance, 255)];
            }
        }
        cairo_surface_mark_dirty(surface);
    }
    return pattern;
}

void Painter::drawMonochrome(const std::function<void()>& drawing, const ui::Color& color) {
    // With black the table reduces to luminance in the alpha byte alone, so the result is a
    // coverage mask. A white opaque pixel lets the colour through fully, and a mid-grey pixel lets
    // about half through.
    cairo_pattern_t* coverage = luminanceShade(drawing, ui::Color::black());
    setSource(color);
    cairo_mask(cr_, coverage);
    cairo_pattern_destroy(coverage);
}

void Painter::modified(const Placed& p, const node::Modified& m) {
    // Opacity and compositing groups act on the modifier's only child, placed as parts[0].
    if (const auto* o = std::get_if<node::Opacity>(&m.modifier)) return group(p.parts[0], o->value);
    if (std::holds_alternative<node::CompositingGroup>(m.modifier)) return group(p.parts[0], 1);
    if (std::holds_alternative<node::LuminanceToAlpha>(m.modifier)) {
        // The luminance is read from the content's own colours (still redacted as this rendering is); what it
        // leaves is black at that opacity, shown as this rendering shows black.
        cairo_save(cr_);
        clipTo(cr_, p.parts[0]);
        // A full-colour painter reads the content, so accent tinting cannot flatten its luminance.
        // Redaction is still applied as in this painter.
        Painter ownColors(cr_, scheme_, catalog_, WidgetRenderingMode::fullColor, redaction_);
        cairo_pattern_t* shade = luminanceShade([&] { ownColors.draw(p.parts[0]); }, shown(ui::Color::black(), p.inherited));
        cairo_set_source(cr_, shade);
        cairo_paint(cr_);
        cairo_pattern_destroy(shade);
        cairo_restore(cr_);
        return;
    }
    const auto* layer = std::get_if<node::Layer>(&m.modifier);
    // Non-layer modifiers, and layers whose content was not placed (container backgrounds), draw
    // only the child.
    if (!layer || p.parts.size() < 2) return draw(p.parts[0]);
    switch (layer->role) {
        case node::LayerRole::overlay:
            draw(p.parts[0]);
            draw(p.parts[1]);
            return;
        case node::LayerRole::background:
            draw(p.parts[1]);
            draw(p.parts[0]);
            return;
        case node::LayerRole::mask: {
            cairo_save(cr_);
            // The clip covers the child and the mask together, which keeps both offscreen groups
            // small.
            clipTo(cr_, p);
            cairo_push_group(cr_);
            draw(p.parts[0]);
            cairo_pattern_t* content = cairo_pop_group(cr_);
            // Only the mask's coverage counts, which every rendering keeps.
            cairo_push_group(cr_);
            draw(p.parts[1]);
            cairo_pattern_t* mask = cairo_pop_group(cr_);
            // cairo_mask uses only the mask group's alpha, so the mask's colours never show.
            cairo_set_source(cr_, content);
            cairo_mask(cr_, mask);
            cairo_pattern_destroy(mask);
            cairo_pattern_destroy(content);
            cairo_restore(cr_);
            return;
        }
        // The host draws this background behind the widget; here only the child is drawn.
        case node::LayerRole::containerBackground: draw(p.parts[0]); return;
    }
}

}  // namespace widgets
