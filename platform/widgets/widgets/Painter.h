#pragma once
#include "widgets/AssetCatalog.h"
#include "widgets/Layout.h"
#include "widgets/Rendering.h"

#include <functional>

typedef struct _cairo cairo_t;
typedef struct _cairo_pattern cairo_pattern_t;

namespace widgets {

// Draws a laid-out tree with cairo, in points (the context's transform gives the pixel scale): shapes filled
// or stroked inside their edge, colours and both kinds of gradient, images from the catalogue's pictures
// (tinted through their shape when template) or a plain placeholder of their size when the picture is
// missing, texts, opacity and compositing groups, and masks that keep what their content covers.
// Accented, every colour becomes its group's colour at its own opacity (pictures become their shape); luminance
// to alpha still reads the content's own colours.
// Redacted, images and texts not marked unredacted draw as placeholders: a plain block, a bar a line.
class Painter {
public:
    Painter(cairo_t* cr, ColorScheme scheme, const AssetCatalog& catalog,
            WidgetRenderingMode mode = WidgetRenderingMode::fullColor, Redaction redaction = Redaction::none);
    void draw(const Placed& placed);
    // What `drawing` draws, as one colour: its luminance times its alpha becomes the opacity of `color`.
    void drawMonochrome(const std::function<void()>& drawing, const ui::Color& color);

private:
    void leaf(const Placed& p, const node::ImageLeaf& image);
    void leaf(const Placed& p, const node::TextLeaf& text);
    void leaf(const Placed& p, const node::ShapeLeaf& shape);
    void leaf(const Placed& p, const node::StyleLeaf& style);
    void leaf(const Placed& p, const node::AccessoryBackground&);
    void modified(const Placed& p, const node::Modified& m);
    void setSource(const ShapeStyle& style, const Placed& p);
    void setSource(const ui::Color& color);
    // A colour as this rendering shows it in the view's group.
    ui::Color shown(const ui::Color& color, const Inherited& inherited) const;
    ui::Color resolved(const Color& color, const Inherited& inherited) const;
    bool hidden(const Placed& p) const { return redaction_ != Redaction::none && !p.inherited.unredacted; }
    void placeholderBlock(const ui::Rect& frame, const ui::Color& color, double cornerRadius);
    // Draws the parts into a group of their own and paints it with `alpha` (or, when they draw one thing only,
    // draws that at `alpha`).
    void group(const Placed& part, double alpha);
    // What `drawing` draws, its luminance times its alpha becoming the opacity of `color` (a pattern the caller
    // destroys).
    cairo_pattern_t* luminanceShade(const std::function<void()>& drawing, const ui::Color& color);

    cairo_t* cr_;
    ColorScheme scheme_;
    const AssetCatalog& catalog_;
    WidgetRenderingMode mode_;
    Redaction redaction_;
    double opacity_ = 1;  // of what is drawn now, from the opacities around it that needed no group
};

// Adds the rectangle as a closed sub-path, its corners rounded to `radius` (at most half its shorter side).
void roundedRectPath(cairo_t* cr, const ui::Rect& r, double radius);

}  // namespace widgets
