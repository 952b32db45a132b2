/*
 * Holds the view tree's model values and reports to the tree's top whatever changes them. Each
 * setter first passes old and new values to record, then stores the value and calls changed, which
 * walks superview_ pointers up to the root and calls its treeChanged. A size change in setFrame
 * first autoresizes the direct subviews through resizeSubviews and resizeAlong, and their own
 * setFrame calls carry this on down the tree. Subviews are owned through shared_ptr while
 * superview_ is a raw back pointer, which removeFromSuperview and the destructor clear.
 */
#include "ui/View.h"

#include "ui/GestureRecognizer.h"
#include "ui/LayoutConstraint.h"
#include "ui/Window.h"

#include "foundation/Process.h"

#include <algorithm>
#include <cstdio>

namespace ui {

// Subviews and recognizers are shared_ptr and may outlive this view, so their back pointers are
// cleared here.
View::~View() {
    for (auto& s : subviews_) s->superview_ = nullptr;
    for (auto& g : gestures_) g->view_ = nullptr;
}

View& View::root() {
    View* top = this;
    while (top->superview_) top = top->superview_;
    return *top;
}

// A detached view is its own root, and the base treeChanged ignores the change.
void View::changed(Change change) { root().treeChanged(change); }

void View::setFrame(Rect f) {
    // record runs before the equality test, so an unchanged frame is still passed to it.
    record("frame", {frame_.origin.x, frame_.origin.y, frame_.size.width, frame_.size.height},
           {f.origin.x, f.origin.y, f.size.width, f.size.height});
    if (f == frame_) return;
    const Size oldSize = frame_.size;
    frame_ = f;
    // A pure move leaves subviews' coordinates, which are relative to this frame, as they were, so
    // only a redraw is asked for.
    if (oldSize == f.size) {
        changed(Change::display);
        return;
    }
    resizeSubviews(oldSize);
    changed(Change::layout);
}

namespace {

// One axis of autoresizing: the change of the superview's extent shared among the flexible parts
// (leading margin, size, trailing margin) in proportion to their sizes, evenly while they are all zero.
void resizeAlong(double& origin, double& size, double oldOuter, double change, bool leading, bool flexibleSize, bool trailing) {
    // Example along x: old outer 100, origin 20, size 60, change +50, both margins flexible, width
    // fixed: lead 20, trail 20, total 40, the origin gains 50*20/40 = 25 to 45, and the trailing
    // margin becomes 150-45-60 = 45, so the view stays centred.
    const int parts = int(leading) + int(flexibleSize) + int(trailing);
    // With no flexible part or no change, this axis is left as it was.
    if (parts == 0 || change == 0) return;
    const double lead = leading ? origin : 0, own = flexibleSize ? size : 0, trail = trailing ? oldOuter - origin - size : 0;
    const double total = lead + own + trail;
    auto share = [&](double part) {
        // A single flexible part takes the whole change, even when it is zero long.
        if (parts == 1) return change;
        // All flexible parts zero: e.g. a flexible margin and width both 0 with change 10 get 5
        // each.
        return total != 0 ? change * part / total : change / parts;
    };
    if (leading) origin += share(lead);
    // The trailing margin is never written; it is whatever remains once origin and size are set. A
    // shrinking size stops at 0.
    if (flexibleSize) size = std::max(0.0, size + share(own));
}

}  // namespace

// As the phone's autoresizing does, at once: a subview follows this view's new size by its rule.
void View::resizeSubviews(Size oldSize) {
    // dw and dh are negative when this view shrinks.
    const double dw = frame_.size.width - oldSize.width, dh = frame_.size.height - oldSize.height;
    for (const auto& s : subviews_) {
        const unsigned rule = s->resizeRule_;
        if (rule == resizeNone) continue;
        Rect r = s->frame_;
        resizeAlong(r.origin.x, r.size.width, oldSize.width, dw, rule & resizeLeftMargin, rule & resizeWidth,
                    rule & resizeRightMargin);
        resizeAlong(r.origin.y, r.size.height, oldSize.height, dh, rule & resizeTopMargin, rule & resizeHeight,
                    rule & resizeBottomMargin);
        // Each subview's setFrame resizes its own subviews in turn when its size changed.
        s->setFrame(r);
    }
}

void View::setNeedsLayout() { changed(Change::layout); }

void View::setHidden(bool h) {
    if (h == hidden_) return;
    hidden_ = h;
    changed(Change::display);
}

// Keeps the size, so setFrame takes the display-only path. Example: size 100x40, centre (200,300)
// gives origin (150,280).
void View::setCenter(Point c) { setFrame({{c.x - frame_.size.width / 2, c.y - frame_.size.height / 2}, frame_.size}); }

void View::setAlpha(double a) {
    record("alpha", {alpha_}, {a});
    if (a == alpha_) return;
    alpha_ = a;
    changed(Change::display);
}

void View::setBackgroundColor(std::optional<Color> c) {
    const Color from = background_.value_or(Color::clear()), to = c.value_or(Color::clear());
    record("backgroundColor", {from.red, from.green, from.blue, from.alpha}, {to.red, to.green, to.blue, to.alpha});
    if (c == background_) return;
    background_ = c;
    changed(Change::display);
}

void View::setTransform(Transform t) {
    // Only the rotation is passed to record, and the value is stored even when it is equal.
    record("transform", {transform_.rotation}, {t.rotation});
    transform_ = t;
}

LayoutDirection View::userInterfaceLayoutDirection(SemanticContentAttribute attribute) {
    if (attribute == SemanticContentAttribute::forceRightToLeft) return LayoutDirection::rightToLeft;
    if (attribute == SemanticContentAttribute::forceLeftToRight) return LayoutDirection::leftToRight;
    // Without a current process, the direction is left to right.
    auto* p = foundation::Process::currentOrNull();
    return p && p->profile().rightToLeft ? LayoutDirection::rightToLeft : LayoutDirection::leftToRight;
}

void View::addSubview(const std::shared_ptr<View>& view) {
    // A null view and this view itself are ignored.
    if (!view || view.get() == this) return;
    // The argument may be a reference to an element of subviews_; this copy keeps the view alive
    // and valid across the erase or removal below.
    auto keep = view;
    // Adding a view to its own superview again moves it to the end of subviews_, which is the
    // front for hitTest.
    if (view->superview_ == this) {
        std::erase(subviews_, view);
    } else {
        view->removeFromSuperview();
    }
    subviews_.push_back(view);
    view->superview_ = this;
    changed(Change::layout);
}

void View::removeFromSuperview() {
    View* parent = superview_;
    if (!parent) return;
    // Erasing from the parent may drop the last owner; keep holds this view until the method
    // returns.
    auto keep = std::static_pointer_cast<View>(shared_from_this());
    superview_ = nullptr;
    std::erase_if(parent->subviews_, [this](const std::shared_ptr<View>& v) { return v.get() == this; });
    // The parent's own size is unchanged, so only a redraw is asked for.
    parent->changed(Change::display);
}

// Only a direct subview is moved; any other view leaves the order unchanged.
void View::bringSubviewToFront(const View& view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == &view; });
    if (it == subviews_.end()) return;
    // The shared_ptr is copied before erase destroys the element.
    auto v = *it;
    subviews_.erase(it);
    subviews_.push_back(v);
    changed(Change::display);
}

bool View::isDescendantOf(const View& ancestor) const {
    for (const View* v = this; v; v = v->superview_)
        if (v == &ancestor) return true;
    return false;
}

// Null when the root is not a Window.
Window* View::window() { return dynamic_cast<Window*>(&root()); }

Rect View::frameInRoot() const {
    Rect r = frame_;
    // The loop stops below the root, so the root's own origin is not added. Example: a view at
    // (10,10) in a parent at (5,5) in the root gives (15,15).
    for (const View* v = superview_; v && v->superview_; v = v->superview_) {
        r.origin.x += v->frame_.origin.x;
        r.origin.y += v->frame_.origin.y;
    }
    return r;
}

View* View::hitTest(Point p) {
    // A hidden, nearly transparent or non-interactive view shuts out its whole subtree.
    if (hidden_ || alpha_ < 0.01 || !interaction_) return nullptr;
    // A subview reaching outside this view's bounds cannot be hit there.
    if (!bounds().contains(p)) return nullptr;
    // Checked back to front, so the last-added subview, which is drawn on top, wins.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        const Rect& f = (*it)->frame_;
        // The point is shifted into the subview's coordinates by its origin only.
        if (View* hit = (*it)->hitTest({p.x - f.origin.x, p.y - f.origin.y})) return hit;
    }
    return this;
}

void View::addConstraint(std::shared_ptr<LayoutConstraint> c) {
    constraints_.push_back(std::move(c));
    changed(Change::layout);
}

void View::layoutIfNeeded() {
    // Constraints are gathered from the whole tree, since one held by an ancestor may place this
    // view.
    View& top = root();
    std::vector<std::shared_ptr<LayoutConstraint>> all;
    auto collect = [&](auto& self, const View& v) -> void {
        all.insert(all.end(), v.constraints_.begin(), v.constraints_.end());
        for (const auto& s : v.subviews_) self(self, *s);
    };
    collect(collect, top);
    auto applyHere = [this](const LayoutConstraint& c) {
        auto item = c.item();
        // Only a constraint with an item in this subtree is applied, and the result is true only
        // when apply reports that it moved its view.
        return item && item->isDescendantOf(*this) && c.apply();
    };
    // A constraint against another view waits until the others have placed that view; the anchored ones
    // go round again while one still moves its view, so a chain of anchors settles whatever its order.
    auto anchored = [](const auto& c) { return c->isAnchored(); };
    for (const auto& c : all)
        if (!anchored(c)) applyHere(*c);
    // At most one round per anchored constraint: e.g. three chained anchors listed in reverse
    // order settle within three rounds, and an earlier round with no movement ends the loop.
    for (auto rounds = std::ranges::count_if(all, anchored); rounds > 0; --rounds) {
        bool moved = false;
        for (const auto& c : all)
            if (anchored(c)) moved |= applyHere(*c);
        if (!moved) break;
    }
}

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> g) {
    if (!g) return;
    // A recognizer held by another view is detached from it first, so it serves one view.
    if (g->view_ && g->view_ != this) g->view_->removeGestureRecognizer(*g);
    g->view_ = this;
    gestures_.push_back(std::move(g));
}

void View::removeGestureRecognizer(const GestureRecognizer& g) {
    // Matched by identity; view_ is cleared before the shared_ptr is released.
    std::erase_if(gestures_, [&](const auto& e) {
        if (e.get() != &g) return false;
        e->view_ = nullptr;
        return true;
    });
}

const Transition* View::transition(const std::string& property) const {
    // The first entry with the property, or null when none exists.
    for (const auto& t : transitions_)
        if (t.property == property) return &t;
    return nullptr;
}

double View::presentationAlpha() const {
    const Transition* t = transition("alpha");
    auto* p = foundation::Process::currentOrNull();
    // With no transition, or no process to give the time, the model value is shown.
    if (!t || !p) return alpha_;
    const foundation::Nanos now = p->runLoop().now();
    // Past the end the model value, which is already the end value, is shown; before the
    // beginning, the from-value is.
    if (now >= t->end) return alpha_;
    if (now <= t->begin) return t->from[0];
    double f = static_cast<double>(now - t->begin) / static_cast<double>(t->end - t->begin);
    // The curve sits in bits 16 and 17, as in AnimationOptions. Example: halfway (f 0.5) from 0 to
    // 1 gives 0.5 easing in and out, 0.25 easing in and 0.75 easing out.
    switch ((t->options >> 16) & 3u) {
        case 0: f = f * f * (3 - 2 * f); break;    // ease in and out
        case 1: f = f * f; break;                  // ease in
        case 2: f = 1 - (1 - f) * (1 - f); break;  // ease out
        default: break;                            // linear
    }
    return t->from[0] + (t->to[0] - t->from[0]) * f;
}

// A view with alpha at or below 0 counts as hidden, as in isShown.
std::string View::describeState() const { return hidden_ || alpha_ <= 0 ? "hidden" : "shown"; }

}  // namespace ui
