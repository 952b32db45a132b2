#pragma once
#include "widgets/AssetCatalog.h"
#include "widgets/Layout.h"

typedef struct _cairo cairo_t;

namespace widgets {

// Draws a laid-out tree with cairo, in points (the context's transform gives the pixel scale): shapes filled
// or stroked inside their edge, colours and both kinds of gradient, images from the catalogue's pictures
// (tinted through their shape when template) or a plain placeholder of their size when the picture is
// missing, texts, opacity and compositing groups, and masks that keep what their content covers.
class Painter {
public:
    Painter(cairo_t* cr, ColorScheme scheme, const AssetCatalog& catalog);
    void draw(const Placed& placed);

private:
    void leaf(const Placed& p, const node::ImageLeaf& image);
    void leaf(const Placed& p, const node::TextLeaf& text);
    void leaf(const Placed& p, const node::ShapeLeaf& shape);
    void leaf(const Placed& p, const node::StyleLeaf& style);
    void leaf(const Placed& p, const node::AccessoryBackground&);
    void modified(const Placed& p, const node::Modified& m);
    void setSource(const ShapeStyle& style, const ui::Rect& frame);
    void setSource(const ui::Color& color);
    ui::Color resolved(const Color& color) const;
    // Draws the parts into a group of their own and paints it with `alpha` (or, when they draw one thing only,
    // draws that at `alpha`).
    void group(const Placed& part, double alpha);
    // The parts' colour becomes coverage: luminance as alpha.
    void luminanceToAlpha(const Placed& part);

    cairo_t* cr_;
    ColorScheme scheme_;
    const AssetCatalog& catalog_;
    double opacity_ = 1;  // of what is drawn now, from the opacities around it that needed no group
};

}  // namespace widgets
