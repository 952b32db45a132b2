#pragma once
#include "widgets/AssetCatalog.h"
#include "widgets/TextEngine.h"
#include "widgets/View.h"

#include "ui/Geometry.h"

#include <optional>
#include <vector>

namespace widgets {

// What a parent offers a child: a width and a height, each possibly unbounded (infinity) or left open
// (nothing: the child's ideal size).
struct Proposal {
    std::optional<double> width, height;
};

// What a view hands down to the texts and images inside it.
struct Inherited {
    std::optional<Color> foreground;  // nothing: the label colour
    TextAttributes text;
    bool unredacted = false;
    bool accented = false;  // in the accent group
};

// One node of a laid-out tree: its frame in points and the laid-out views it draws, in drawing order
// (a modifier's child, then the content of its overlay, background or mask; a stack's children; a link's
// label; a custom view's body).
struct Placed {
    const Node* node = nullptr;
    ui::Rect frame;
    Inherited inherited;
    TextFit text;  // for a text: how it was fitted
    std::vector<Placed> parts;
};

// Lays a tree out the declarative way: a parent proposes a size, the child chooses its own, the parent places
// it. Stacks offer their room to the least flexible children first; shapes and colours take what they are
// offered, images their own size, texts what they need (shrinking down to their minimum scale factor before
// they are cut). A container background takes no part: the host lays it out behind the whole widget.
class LayoutEngine {
public:
    explicit LayoutEngine(const AssetCatalog& catalog);

    ui::Size sizeThatFits(const View& view, Proposal proposal, const Inherited& inherited = {});
    Placed place(const View& view, ui::Point origin, Proposal proposal, const Inherited& inherited = {});

private:
    struct StackLayout {
        ui::Size size;
        // Of the children that take part (not empty views): what each was offered and what it chose.
        std::vector<Proposal> childProposals;
        std::vector<ui::Size> childSizes;
    };
    StackLayout stack(const node::Stack& s, Proposal proposal, const Inherited& inherited);
    ui::Size modified(const node::Modified& m, Proposal proposal, const Inherited& inherited);
    TextFit fitText(const node::TextLeaf& t, Proposal proposal, const Inherited& inherited);
    void placeModified(const node::Modified& m, Placed& out, Proposal proposal, const Inherited& inherited);
    void placeStack(const node::Stack& s, Placed& out, Proposal proposal, const Inherited& inherited);

    const AssetCatalog& catalog_;
    TextEngine& text_;
};

// The modifier's effect on what the views inside inherit.
Inherited inheritedThrough(const node::Modifier& modifier, Inherited inherited);
// Whether a child of a stack takes part in its layout (an empty view does not).
bool takesPart(const View& child);

}  // namespace widgets
