#include "ui/Compositor.h"

#include "ui/View.h"

namespace ui {

namespace {

// Premultiplied colour and its coverage.
struct Coverage {
    double red = 0, green = 0, blue = 0, alpha = 0;

    // `top` drawn over this.
    void under(const Coverage& top) {
        const double rest = 1 - top.alpha;
        red = top.red + red * rest;
        green = top.green + green * rest;
        blue = top.blue + blue * rest;
        alpha = top.alpha + alpha * rest;
    }
};

// The subtree of `v` at `p`, given in v's own coordinates; only subviews whose frame holds the point.
Coverage sample(const View& v, Point p) {
    Coverage layer;
    if (v.isHidden() || v.alpha() <= 0) return layer;
    if (const auto& c = v.backgroundColor(); c && c->alpha > 0)
        layer = {c->red * c->alpha, c->green * c->alpha, c->blue * c->alpha, c->alpha};
    for (const auto& s : v.subviews()) {
        const Rect& f = s->frame();
        if (f.contains(p)) layer.under(sample(*s, {p.x - f.origin.x, p.y - f.origin.y}));
    }
    const double a = v.alpha() < 1 ? v.alpha() : 1;
    return {layer.red * a, layer.green * a, layer.blue * a, layer.alpha * a};
}

}  // namespace

Color colorSeenAt(const View& view, Point p) {
    const Coverage seen = sample(view, p);  // over black: the premultiplied colour is what shows
    return {seen.red, seen.green, seen.blue, 1};
}

Color colorSeenAt(const std::vector<const View*>& stack, Point p) {
    Coverage seen;
    for (const View* v : stack) {
        const Rect& f = v->frame();
        if (f.contains(p)) seen.under(sample(*v, {p.x - f.origin.x, p.y - f.origin.y}));
    }
    return {seen.red, seen.green, seen.blue, 1};
}

}  // namespace ui
