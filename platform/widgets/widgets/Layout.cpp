/*
 * Sizes and positions a view tree by the propose, choose, place rule. sizeThatFits asks a node
 * what size it picks for a proposal, recursing through frames, padding, stacks, links and custom
 * views. place repeats those questions top-down to give each node an origin and build the Placed
 * tree. Modifiers hand text and colour settings to their subtree through inheritedThrough. Nothing
 * is cached, so a subtree may be measured several times during one layout, as stacks probe
 * flexibility and place re-asks for sizes.
 */
#include "widgets/Layout.h"

#include <algorithm>
#include <numeric>

namespace widgets {
namespace {

constexpr double kSystemSpacing = 8;    // between a stack's children when it names no spacing
constexpr double kIdealShapeSide = 10;  // a shape's side when nothing is proposed

// Share of the free space put before the child: 0 at the leading or top edge, 0.5 when centred, 1
// for any other value.
double factor(HorizontalAlignment a) {
    return a == HorizontalAlignment::leading ? 0 : a == HorizontalAlignment::center ? 0.5 : 1;
}
double factor(VerticalAlignment a) { return a == VerticalAlignment::top ? 0 : a == VerticalAlignment::center ? 0.5 : 1; }

// Where a child of `size` goes inside `outer` for the alignment.
ui::Point aligned(const ui::Rect& outer, ui::Size size, Alignment alignment) {
    // Example: outer from x 0 and 100 wide, child 40 wide, centred: 0 + (100 - 40) * 0.5 = 30. A
    // child wider than outer gets a negative offset and spills over both sides.
    return {outer.minX() + (outer.width() - size.width) * factor(alignment.horizontal),
            outer.minY() + (outer.height() - size.height) * factor(alignment.vertical)};
}

// Either bound may be absent. The maximum is applied last, so it wins if both bounds are given and
// the minimum exceeds it.
double clampTo(double v, const std::optional<double>& lo, const std::optional<double>& hi) {
    if (lo) v = std::max(v, *lo);
    if (hi) v = std::min(v, *hi);
    return v;
}

// An open side takes the fallback; an infinite side stays infinite, so a shape offered infinity
// reports infinity.
ui::Size proposedOr(Proposal p, double fallback) { return {p.width.value_or(fallback), p.height.value_or(fallback)}; }

// One side of a frame: the child's proposal and the frame's own length, from its frame modifier and what was offered.
struct FrameSide {
    std::optional<double> fixed, minimum, maximum;

    // A fixed length overrides the offer. An open offer, or a side with no bounds, passes through
    // unchanged. Otherwise the offer is clamped: with minimum 50 and maximum 100, an offer of 200
    // reaches the child as 100.
    std::optional<double> childProposal(std::optional<double> offered) const {
        if (fixed) return fixed;
        if (!offered || (!minimum && !maximum)) return offered;
        return clampTo(*offered, minimum, maximum);
    }
    // Example: maximum 100, offered 80, child chose 40. The clamp leaves 40, and since 100 > 40
    // the frame grows to min(80, 100) = 80. With only a minimum, the frame never grows past the
    // child.
    double length(std::optional<double> offered, double child) const {
        if (fixed) return *fixed;
        if (!minimum && !maximum) return child;
        double v = clampTo(child, minimum, maximum);
        // A frame that may grow takes what it is offered, up to its maximum.
        if (offered && maximum && *maximum > v) v = std::max(v, std::min(*offered, *maximum));
        return v;
    }
};

// Maps the spec's width fields onto one side; heightSide does the same for the height fields.
FrameSide widthSide(const FrameSpec& f) { return {f.width, f.minWidth, f.maxWidth}; }
FrameSide heightSide(const FrameSpec& f) { return {f.height, f.minHeight, f.maxHeight}; }

struct Insets {
    double top = 0, leading = 0, bottom = 0, trailing = 0;
};

// Only the edges named in the padding get its length; the others stay 0.
Insets insetsOf(const node::Padding& p) {
    auto on = [&](Edge e) { return p.edges.contains(e) ? p.length : 0.0; };
    return {on(Edge::top), on(Edge::leading), on(Edge::bottom), on(Edge::trailing)};
}

// Takes the insets off an offered length, never below zero. An open side stays open, and infinity
// stays infinity.
std::optional<double> less(std::optional<double> v, double by) {
    if (!v) return v;
    return std::max(0.0, *v - by);
}

}  // namespace

// Takes inherited by value and returns the changed copy, leaving the caller's copy untouched.
// Modifiers not listed here, such as frames, padding and layers, pass it through unchanged.
Inherited inheritedThrough(const node::Modifier& modifier, Inherited inherited) {
    if (const auto* m = std::get_if<node::ForegroundColor>(&modifier)) inherited.foreground = m->color;
    else if (const auto* m = std::get_if<node::Font>(&modifier)) inherited.text.font = m->style;
    else if (const auto* m = std::get_if<node::MinimumScaleFactor>(&modifier)) inherited.text.minimumScaleFactor = m->factor;
    else if (const auto* m = std::get_if<node::AllowsTightening>(&modifier)) inherited.text.allowsTightening = m->flag;
    else if (const auto* m = std::get_if<node::LineLimit>(&modifier)) inherited.text.lineLimit = m->lines;
    else if (std::holds_alternative<node::Unredacted>(modifier)) inherited.unredacted = true;
    else if (const auto* m = std::get_if<node::WidgetAccentable>(&modifier)) inherited.accented = m->accentable;
    return inherited;
}

bool takesPart(const View& child) { return !std::holds_alternative<node::Empty>(child.node().content); }

// text_ is bound to the engine of the thread that builds this object.
LayoutEngine::LayoutEngine(const AssetCatalog& catalog) : catalog_(catalog), text_(TextEngine::forThisThread()) {}

TextFit LayoutEngine::fitText(const node::TextLeaf& t, Proposal proposal, const Inherited& inherited) {
    return text_.fit(t.text, inherited.text, proposal.width, proposal.height);
}

// Images ignore the proposal and report their asset's size, or an empty size when the asset is
// missing. Any content not tested above is taken as Modified: std::get throws bad_variant_access
// for any other alternative, so a new content kind needs its own case here.
ui::Size LayoutEngine::sizeThatFits(const View& view, Proposal proposal, const Inherited& inherited) {
    const auto& content = view.node().content;
    if (std::holds_alternative<node::Empty>(content)) return {};
    if (const auto* image = std::get_if<node::ImageLeaf>(&content)) {
        auto asset = catalog_.image(image->name);
        return asset ? asset->size : ui::Size{};
    }
    if (const auto* text = std::get_if<node::TextLeaf>(&content)) return fitText(*text, proposal, inherited).size;
    if (std::holds_alternative<node::ShapeLeaf>(content) || std::holds_alternative<node::StyleLeaf>(content) ||
        std::holds_alternative<node::AccessoryBackground>(content))
        return proposedOr(proposal, kIdealShapeSide);
    if (const auto* s = std::get_if<node::Stack>(&content)) return stack(*s, proposal, inherited).size;
    if (const auto* link = std::get_if<node::Link>(&content)) return sizeThatFits(link->label, proposal, inherited);
    if (const auto* c = std::get_if<node::Component>(&content)) return sizeThatFits(c->body, proposal, inherited);
    return modified(std::get<node::Modified>(content), proposal, inherited);
}

ui::Size LayoutEngine::modified(const node::Modified& m, Proposal proposal, const Inherited& inherited) {
    // Computed before the branches so a frame or padding child still sees the modifier's inherited
    // changes.
    const Inherited inner = inheritedThrough(m.modifier, inherited);
    if (const auto* f = std::get_if<node::Frame>(&m.modifier)) {
        const auto w = widthSide(f->spec), h = heightSide(f->spec);
        // Example with padding of 10 on leading and trailing: a width offer of 100 reaches the
        // child as 80. If the child picks 60, the padded view reports 80.
        auto child = sizeThatFits(m.child, {w.childProposal(proposal.width), h.childProposal(proposal.height)}, inner);
        return {w.length(proposal.width, child.width), h.length(proposal.height, child.height)};
    }
    if (const auto* p = std::get_if<node::Padding>(&m.modifier)) {
        const Insets in = insetsOf(*p);
        auto child = sizeThatFits(
            m.child, {less(proposal.width, in.leading + in.trailing), less(proposal.height, in.top + in.bottom)}, inner);
        return {child.width + in.leading + in.trailing, child.height + in.top + in.bottom};
    }
    // Every other modifier takes its child's size; layers are fitted to it.
    return sizeThatFits(m.child, proposal, inner);
}

// Empty children are dropped first, so the indices of childSizes and childProposals count only
// children that take part. Each proposal starts as the stack's own offer, which is what layered
// stacks keep.
LayoutEngine::StackLayout LayoutEngine::stack(const node::Stack& s, Proposal proposal, const Inherited& inherited) {
    std::vector<const View*> children;
    for (const auto& c : s.children)
        if (takesPart(c)) children.push_back(&c);
    StackLayout result;
    result.childSizes.resize(children.size());
    result.childProposals.assign(children.size(), proposal);
    if (children.empty()) return result;

    // Every layer gets the full proposal; the stack is as large as the widest and tallest layer.
    if (s.axis == node::Axis::layered) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            result.childSizes[i] = sizeThatFits(*children[i], proposal, inherited);
            result.size.width = std::max(result.size.width, result.childSizes[i].width);
            result.size.height = std::max(result.size.height, result.childSizes[i].height);
        }
        return result;
    }

    const bool horizontal = s.axis == node::Axis::horizontal;
    // Spacing goes between children only. For example, 3 children with no spacing named take 8 * 2
    // = 16.
    const double spacing = s.spacing.value_or(kSystemSpacing) * static_cast<double>(children.size() - 1);
    const std::optional<double> main = horizontal ? proposal.width : proposal.height;
    const std::optional<double> cross = horizontal ? proposal.height : proposal.width;
    // Builds a child's offer from a main-axis length while keeping the stack's cross-axis offer.
    auto offer = [&](std::optional<double> along) { return horizontal ? Proposal{along, cross} : Proposal{cross, along}; };
    auto along = [&](ui::Size size) { return horizontal ? size.width : size.height; };

    // An open main axis: each child picks its ideal length along the axis.
    if (!main) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            result.childProposals[i] = offer(std::nullopt);
            result.childSizes[i] = sizeThatFits(*children[i], result.childProposals[i], inherited);
        }
    } else {
        // The least flexible children choose first; each is offered an equal share of what is left.
        std::vector<double> flexibility(children.size());
        // Flexibility is the length chosen when offered infinity minus the length chosen when
        // offered zero. A fixed image gives 0, and a shape gives infinity.
        for (std::size_t i = 0; i < children.size(); ++i)
            flexibility[i] = along(sizeThatFits(*children[i], offer(infinity), inherited)) -
                             along(sizeThatFits(*children[i], offer(0.0), inherited));
        std::vector<std::size_t> order(children.size());
        std::iota(order.begin(), order.end(), 0);
        // stable_sort keeps equally flexible children in their declared order.
        std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return flexibility[a] < flexibility[b]; });
        // Example: main 200, an image 60 wide and a shape, spacing 8. remaining = 192. The image
        // goes first with a share of 96 and takes 60, leaving 132. The shape is then offered 132
        // and takes all of it.
        double remaining = *main - spacing;
        std::size_t left = children.size();
        for (auto i : order) {
            // remaining can go negative when earlier children overflow; later children are then
            // offered 0.
            const double share = std::max(0.0, remaining / static_cast<double>(left));
            result.childProposals[i] = offer(share);
            result.childSizes[i] = sizeThatFits(*children[i], result.childProposals[i], inherited);
            remaining -= along(result.childSizes[i]);
            --left;
        }
    }
    // The main length is the children's sum plus spacing; the cross length is the largest child's
    // cross length.
    double total = spacing, widest = 0;
    for (const auto& size : result.childSizes) {
        total += along(size);
        widest = std::max(widest, horizontal ? size.height : size.width);
    }
    result.size = horizontal ? ui::Size{total, widest} : ui::Size{widest, total};
    return result;
}

// A text is fitted once and the fit is stored, so drawing reuses the same line breaks and scale.
// Other nodes get their frame from sizeThatFits with the same proposal, then their children are
// placed inside it. Leaves end with no parts.
Placed LayoutEngine::place(const View& view, ui::Point origin, Proposal proposal, const Inherited& inherited) {
    Placed out;
    out.node = &view.node();
    out.inherited = inherited;
    const auto& content = view.node().content;
    if (const auto* text = std::get_if<node::TextLeaf>(&content)) {
        out.text = fitText(*text, proposal, inherited);
        out.frame = ui::Rect(origin, out.text.size);
        return out;
    }
    out.frame = ui::Rect(origin, sizeThatFits(view, proposal, inherited));
    if (const auto* s = std::get_if<node::Stack>(&content)) placeStack(*s, out, proposal, inherited);
    else if (const auto* link = std::get_if<node::Link>(&content))
        out.parts.push_back(place(link->label, origin, proposal, inherited));
    else if (const auto* c = std::get_if<node::Component>(&content))
        out.parts.push_back(place(c->body, origin, proposal, inherited));
    else if (const auto* m = std::get_if<node::Modified>(&content)) placeModified(*m, out, proposal, inherited);
    return out;
}

// Each child gets the same proposal it was measured with, so its chosen size matches the frame the
// parent reserved for it.
void LayoutEngine::placeModified(const node::Modified& m, Placed& out, Proposal proposal, const Inherited& inherited) {
    const Inherited inner = inheritedThrough(m.modifier, inherited);
    const ui::Rect& frame = out.frame;
    if (const auto* f = std::get_if<node::Frame>(&m.modifier)) {
        const Proposal childProposal{widthSide(f->spec).childProposal(proposal.width),
                                     heightSide(f->spec).childProposal(proposal.height)};
        auto size = sizeThatFits(m.child, childProposal, inner);
        // The child is aligned inside the frame, which may be larger or smaller than the child.
        out.parts.push_back(place(m.child, aligned(frame, size, f->spec.alignment), childProposal, inner));
        return;
    }
    if (const auto* p = std::get_if<node::Padding>(&m.modifier)) {
        const Insets in = insetsOf(*p);
        const Proposal childProposal{less(proposal.width, in.leading + in.trailing), less(proposal.height, in.top + in.bottom)};
        // The padded child starts at the leading and top insets inside the frame.
        out.parts.push_back(place(m.child, {frame.minX() + in.leading, frame.minY() + in.top}, childProposal, inner));
        return;
    }
    // Every other modifier puts its child at the same origin, so the child comes first in parts.
    out.parts.push_back(place(m.child, frame.origin, proposal, inner));
    // A layer is offered exactly the frame's size and gets the inherited values from outside the
    // modifier. A container background is never placed, so its parts hold only the child, which
    // the painter relies on.
    if (const auto* layer = std::get_if<node::Layer>(&m.modifier); layer && layer->role != node::LayerRole::containerBackground) {
        const Proposal exact{frame.width(), frame.height()};
        auto size = sizeThatFits(layer->content, exact, inherited);
        out.parts.push_back(place(layer->content, aligned(frame, size, layer->alignment), exact, inherited));
    }
}

void LayoutEngine::placeStack(const node::Stack& s, Placed& out, Proposal proposal, const Inherited& inherited) {
    // Each child is offered again what it was offered when the stack chose its size.
    const auto layout = stack(s, proposal, inherited);
    const ui::Rect& frame = out.frame;
    const bool horizontal = s.axis == node::Axis::horizontal;
    const double spacing = s.spacing.value_or(kSystemSpacing);
    // The cursor runs along the main axis from the frame's leading or top edge. Alignment sets
    // only the cross position, except in layered stacks, where it sets both.
    double cursor = horizontal ? frame.minX() : frame.minY();
    std::size_t i = 0;
    for (const auto& child : s.children) {
        // Skipping the same children as stack() keeps i in step with its vectors.
        if (!takesPart(child)) continue;
        const ui::Size size = layout.childSizes[i];
        ui::Point at = aligned(frame, size, s.alignment);
        if (s.axis != node::Axis::layered) {
            (horizontal ? at.x : at.y) = cursor;
            cursor += (horizontal ? size.width : size.height) + spacing;
        }
        out.parts.push_back(place(child, at, layout.childProposals[i], inherited));
        ++i;
    }
}

}  // namespace widgets
